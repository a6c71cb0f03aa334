/*
 * Turns weekdays and times of day into dated programmes and fills a CKdBase with them. Build makes
 * the programmes in a local list, sorts them, and takes the review queue and the finishing times
 * from that order. Only then does it move them into the base, group them into channel-days and set
 * the marks. Films go into the base at once, while the programmes are being made. The local list
 * is kept to the end, as it ties each programme to the showing it came from.
 */
#include "tools/database/DemoDatabaseBuilder.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/TitleAnalysis.h"
#include "core/TvDate.h"

namespace {

constexpr int kTelevisionDayStart = 5 * 60;

// The topic is owned here until it moves into the base and is null from then on. The showing
// points into the source, so the source must stay unchanged while Build runs.
struct Placed {
    std::unique_ptr<CKdTopic> topic;
    const DemoDatabaseSource::Showing* showing;
};

// One film per title and year, made on its first showing.
class FilmShelf {
public:
    explicit FilmShelf(CKdBase& base) : base_(base) {}

    // The film's title, countries and year are what the title analysis
    // reads from the listing title; a title it cannot read is the film's
    // title as it is.
    CKdMovie* For(const DemoDatabaseSource::Showing& showing)
    {
        ParsedTitle parsed;
        // The fallback replaces the whole result, so nothing half read remains. Its year is zero,
        // and unreadable titles with the same text therefore still share one film.
        if (!ParseProgrammeTitle(showing.title, parsed) || parsed.russian.empty())
            parsed = ParsedTitle {showing.title, {}, {}, 0, 0};
        // Original title and countries are not part of the key: the first showing of a film
        // decides them, and a different original title on a later showing is ignored.
        const auto key = std::make_pair(parsed.russian, parsed.year);
        if (const auto found = films_.find(key); found != films_.end())
            return found->second;
        std::vector<std::string> original;
        if (!showing.originalTitle.empty())
            original.push_back(showing.originalTitle);
        base_.Movies().push_back(std::make_unique<CKdMovie>(std::vector<std::string> {parsed.russian},
                                                            std::move(original), parsed.countries, parsed.year, 0));
        // The map keeps a plain pointer. It stays valid as the list of films grows, since growing
        // moves the owning pointers and not the films.
        return films_[key] = base_.Movies().back().get();
    }

private:
    CKdBase& base_;
    std::map<std::pair<std::string, std::uint8_t>, CKdMovie*> films_;
};

} // namespace

std::time_t DemoDatabaseBuilder::MondayOf(std::time_t day)
{
    std::tm fields {};
    gmtime_r(&day, &fields);
    // tm_wday counts from Sunday as 0, so a Sunday goes back 6 days and a Wednesday (3) goes back
    // 2.
    const int back = fields.tm_wday == 0 ? 6 : fields.tm_wday - 1;
    return AddDays(day, -back);
}

std::time_t DemoDatabaseBuilder::CurrentMonday() { return MondayOf(GetToday()); }

std::time_t DemoDatabaseBuilder::StartOf(std::time_t monday, const DemoDatabaseSource::Showing& showing)
{
    // Day 6 at 01:30 is 90 minutes, less than 300, so it falls on Monday + 7, the calendar date
    // after that Sunday.
    const std::time_t date = AddDays(monday, showing.day + (showing.minutes < kTelevisionDayStart ? 1 : 0));
    std::tm fields {};
    gmtime_r(&date, &fields);
    fields.tm_hour = showing.minutes / 60;
    fields.tm_min = showing.minutes % 60;
    fields.tm_sec = 0;
    // The date was split as UTC, but mktime reads the fields as local time; -1 lets it find out
    // itself whether summer time applies at that hour.
    fields.tm_isdst = -1;
    return mktime(&fields);
}

std::unique_ptr<CKdBase> DemoDatabaseBuilder::Build(const DemoDatabaseSource& source, const CKdKernel& kernel,
                                                    std::time_t monday, bool queueReviews)
{
    auto base = std::make_unique<CKdBase>();
    for (const std::uint16_t id : source.channels) {
        if (kernel.FindChannel(id, true) == nullptr)
            throw std::runtime_error("channel " + std::to_string(id) + " is not a channel of the kernel");
    }
    const auto& channels = kernel.GetChannels();
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const CKdChannel& channel = *channels[i];
        const bool subscribed =
            std::find(source.channels.begin(), source.channels.end(), channel.GetId()) != source.channels.end();
        base->Locales().push_back(std::make_unique<CKdLocale>(channel.GetId(), channel.GetTitle(), 0, subscribed,
                                                              static_cast<std::int32_t>(i + 1)));
    }

    // Each channel's week is one listing.
    const auto groupKey = [&source](std::uint16_t channel) {
        // The key is the channel's place in the source's list, counted from 1: with channels 12
        // and 5, programmes on 5 get key 2.
        const auto at = std::find(source.channels.begin(), source.channels.end(), channel);
        return static_cast<std::uint32_t>(at - source.channels.begin() + 1);
    };
    FilmShelf films(*base);
    std::vector<Placed> placed;
    for (const DemoDatabaseSource::Showing& showing : source.showings) {
        // The day stays the television day even when the start lies on the next date, so a night
        // programme is grouped with the evening before it.
        auto topic = std::make_unique<CKdTopic>(AddDays(monday, showing.day), StartOf(monday, showing), 0,
                                                showing.title, showing.channel, kSource, false, false);
        topic->SetGroupKey(groupKey(showing.channel));
        if (showing.film)
            topic->BindFilm(films.For(showing));
        placed.push_back({std::move(topic), &showing});
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return CKdBase::CompareTopics(*a.topic, *b.topic); });

    // The films for reviews are searched in the order they are first shown.
    for (const Placed& item : placed) {
        CKdMovie* film = item.topic->GetFilm();
        // The state set here keeps a film from being queued twice: its first showing marked for
        // reviews queues it, and later ones find it queued already.
        if (queueReviews && item.showing->reviews && film->GetSearchState() != CKdMovie::kSearchQueued) {
            film->SetSearchState(CKdMovie::kSearchQueued, true);
            base->ReviewQueue().push_back(film);
        }
    }

    // A channel's next programme ends the one before it, when it follows
    // within the gap the merges allow.
    std::map<std::uint16_t, const Placed*> previous;
    for (const Placed& item : placed) {
        CKdTopic& topic = *item.topic;
        if (const auto found = previous.find(topic.GetChannel()); found != previous.end()) {
            CKdTopic& before = *found->second->topic;
            if (before.GetStart() == topic.GetStart())
                throw std::runtime_error("database source lines " + std::to_string(found->second->showing->line) +
                                         " and " + std::to_string(item.showing->line) +
                                         " start on one channel at one time");
            // The starts are in seconds and the division drops a part of a minute. After a longer
            // gap the earlier programme's finish is left as it was made.
            if ((topic.GetStart() - before.GetStart()) / 60 <= CKdBase::kMaxGapMinutes)
                before.SetFinish(topic.GetStart());
        }
        previous[topic.GetChannel()] = &item;
    }

    std::map<std::pair<std::time_t, std::uint16_t>, CKdUnit*> units;
    for (Placed& item : placed) {
        CKdTopic* topic = item.topic.get();
        // A new key yields a null pointer, and the reference lets the new unit be stored straight
        // into the map. The pointers survive both the growth and the later sorting of Units.
        CKdUnit*& unit = units[{topic->GetDay(), topic->GetChannel()}];
        if (unit == nullptr) {
            base->Units().push_back(std::make_unique<CKdUnit>(topic->GetDay(), topic->GetChannel()));
            unit = base->Units().back().get();
            unit->TopicSources().push_back(kSource);
        }
        unit->Topics().push_back(topic);
        base->Topics().push_back(std::move(item.topic));
    }
    std::sort(base->Units().begin(), base->Units().end(),
              [](const auto& a, const auto& b) { return CKdBase::CompareUnits(*a, *b); });
    base->RebuildUnitLinks();
    base->SyncLocales(channels);
    base->SetLastCheckedGroupKey(static_cast<std::int32_t>(source.channels.size()));

    std::vector<CKdTopic*> changed;
    // Both lists have the same order, as the base started empty and took the programmes one by one
    // from placed. The index thus leads from a showing to its programme, though placed no longer
    // owns it.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (placed[i].showing->mark != 0)
            base->SetMark(base->Topics()[i].get(), placed[i].showing->mark, changed);
    }
    return base;
}
