#include "core/CKdBase.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/AdvicesDelivery.h"
#include "core/CatalogueLookup.h"
#include "core/ProgramsDelivery.h"
#include "core/ProgressSink.h"
#include "core/ReviewsDelivery.h"
#include "core/StartTimeCorrections.h"
#include "core/TitleAnalyses.h"
#include "core/TvDate.h"

// Progress runs as handled items x 1000 / the items announced at the start,
// reported when the value changes.
struct CKdBase::MergeRun {
    ProgressSink* sink = nullptr;
    long long total = 1;
    long long done = 0;
    int shown = -1;

    void Report(int value)
    {
        if (sink == nullptr || value == shown)
            return;
        shown = value;
        sink->SetProgress(value);
    }
    void Step(long long count = 1)
    {
        done += count;
        Report(static_cast<int>(std::min<long long>(1000, done * 1000 / std::max<long long>(1, total))));
    }

    // Films whose count may have fallen to 0; the end of the merge removes
    // those that stayed there, so the film list itself is not walked. Steps
    // in between may delete some of them (a film merged into another): the
    // lifetime tells.
    std::vector<std::pair<CKdMovie*, std::weak_ptr<const void>>> released;
    void Release(CKdMovie* film)
    {
        if (film != nullptr)
            released.emplace_back(film, film->Lifetime());
    }
    std::vector<CKdMovie*> ReleasedFilms() const
    {
        std::vector<CKdMovie*> alive;
        for (const auto& [film, lifetime] : released) {
            if (!lifetime.expired())
                alive.push_back(film);
        }
        return alive;
    }

    // Whether a time correction merged two programmes (and maybe their
    // films, with their reviews).
    bool topicsMerged = false;

    // The titles of delivered programmes folded into filmed ones, analysed
    // for the films; a delivery repeats its titles.
    TitleAnalyses titles;
};

namespace {

// Per-channel slots for the current and the previous day of a pass over
// programmes in time order; older days are forgotten.
template <typename Slot>
class DaySlots {
public:
    DaySlots() : current_(CKdBase::kChannelSlots), previous_(CKdBase::kChannelSlots) {}

    std::vector<Slot>& For(std::time_t day)
    {
        if (day == previousDay_)
            return previous_;
        if (day != currentDay_) {
            std::swap(previous_, current_);
            std::fill(current_.begin(), current_.end(), Slot{});
            previousDay_ = currentDay_;
            currentDay_ = day;
        }
        return current_;
    }

private:
    std::vector<Slot> current_;
    std::vector<Slot> previous_;
    std::time_t currentDay_ = 0;
    std::time_t previousDay_ = 0;
};

// A channel-day of the pass and the programmes waiting to be placed in it.
struct UnitSlot {
    CKdUnit* unit = nullptr;
    std::size_t pending = 0;
};

bool StartsEarlier(const CKdTopic* a, const CKdTopic* b) { return a->GetStart() < b->GetStart(); }

// Places the programmes into a channel-day's list in one pass, each after
// the programmes that do not start later; one already listed is not placed
// a second time.
void PlaceInOrder(std::vector<CKdTopic*>& list, std::vector<CKdTopic*>& incoming)
{
    if (!std::is_sorted(incoming.begin(), incoming.end(), StartsEarlier))
        std::stable_sort(incoming.begin(), incoming.end(), StartsEarlier);
    if (list.empty()) {
        // A new channel-day: only a programme handed twice needs care.
        incoming.erase(std::unique(incoming.begin(), incoming.end()), incoming.end());
        list = std::move(incoming);
        return;
    }
    std::vector<CKdTopic*> joined;
    joined.reserve(list.size() + incoming.size());
    std::size_t read = 0;
    for (CKdTopic* topic : incoming) {
        const std::time_t start = topic->GetStart();
        while (read < list.size() && list[read]->GetStart() <= start)
            joined.push_back(list[read++]);
        bool present = false;
        for (std::size_t k = joined.size(); k > 0 && joined[k - 1]->GetStart() == start; --k)
            present = present || joined[k - 1] == topic;
        if (!present)
            joined.push_back(topic);
    }
    joined.insert(joined.end(), list.begin() + static_cast<std::ptrdiff_t>(read), list.end());
    list = std::move(joined);
}

bool SameSlot(const CKdTopic& a, const CKdTopic& b)
{
    return a.GetStart() == b.GetStart() && a.GetChannel() == b.GetChannel();
}

bool TopicOrder(const std::unique_ptr<CKdTopic>& a, const std::unique_ptr<CKdTopic>& b)
{
    return CKdBase::CompareTopics(*a, *b);
}

bool UnitOrder(const std::unique_ptr<CKdUnit>& a, const std::unique_ptr<CKdUnit>& b)
{
    return CKdBase::CompareUnits(*a, *b);
}

// The first position from `from` on whose element does not sort before the
// key (`before` tells, for an element, that it does). It gallops forwards,
// so that a key close to `from` costs a few looks at the list, however long
// the list is.
template <typename T, typename Before>
std::size_t GallopTo(const std::vector<std::unique_ptr<T>>& list, std::size_t from, Before before)
{
    std::size_t low = from; // everything before it sorts before the key
    std::size_t high = from;
    std::size_t stride = 1;
    while (high < list.size() && before(*list[high])) {
        low = high + 1;
        high = from + stride;
        stride *= 2;
    }
    high = std::min(high, list.size());
    const auto found = std::partition_point(list.begin() + static_cast<std::ptrdiff_t>(low),
                                            list.begin() + static_cast<std::ptrdiff_t>(high),
                                            [&before](const std::unique_ptr<T>& item) { return before(*item); });
    return static_cast<std::size_t>(found - list.begin());
}

// Puts each item before the list element at its position (positions
// ascending; items of one position keep their order) in one pass that moves
// the pointers only. Only the allocation can throw, before anything moved.
template <typename T>
void InsertAtPositions(std::vector<std::unique_ptr<T>>& list,
                       std::vector<std::pair<std::size_t, std::unique_ptr<T>>>& items)
{
    const std::size_t needed = list.size() + items.size();
    if (needed > list.capacity()) {
        // Moving into a new block anyway: fill it front to back.
        std::vector<std::unique_ptr<T>> joined;
        joined.reserve(std::max(needed, list.size() + list.size() / 2));
        auto read = list.begin();
        for (auto& [position, item] : items) {
            const auto until = list.begin() + static_cast<std::ptrdiff_t>(position);
            joined.insert(joined.end(), std::make_move_iterator(read), std::make_move_iterator(until));
            joined.push_back(std::move(item));
            read = until;
        }
        joined.insert(joined.end(), std::make_move_iterator(read), std::make_move_iterator(list.end()));
        list = std::move(joined);
    } else {
        std::size_t read = list.size();
        list.resize(needed);
        std::size_t write = needed;
        for (std::size_t k = items.size(); k-- > 0;) {
            while (read > items[k].first)
                list[--write] = std::move(list[--read]);
            list[--write] = std::move(items[k].second);
        }
    }
    items.clear();
}

// 05:00 local time on the calendar date of a day value.
std::time_t DayBoundary(std::time_t day)
{
    std::tm fields{};
    gmtime_r(&day, &fields);
    fields.tm_hour = 5;
    fields.tm_min = 0;
    fields.tm_sec = 0;
    fields.tm_isdst = -1;
    return mktime(&fields);
}

void BindAndCollect(CKdTopic& topic, CKdMovie* film, std::vector<CKdMovie*>& released)
{
    CKdMovie* const old = topic.GetFilm();
    topic.BindFilm(film);
    if (old != nullptr && old != film && old->GetReferences() <= 0)
        released.push_back(old);
}

} // namespace

bool CKdBase::MergeLoaded(ProgramsDelivery& delivery, std::vector<std::unique_ptr<CKdUpdate>>& updates,
                          std::vector<CKdUnit*>& touchedUnits, CatalogueLookup* catalogue, ProgressSink* progress)
{
    if (IsStale(delivery))
        return false;
    try {
        if (catalogue != nullptr && catalogue->Stamp() != catalogueStamp_)
            catalogueStamp_ = catalogue->Stamp();

        MergeRun run;
        run.sink = progress;
        run.total = 3 * static_cast<long long>(delivery.newTopics.size()) +
                        static_cast<long long>(delivery.newReviews.size() + delivery.newFilms.size() +
                                               delivery.bindings.size() + delivery.retestTopics.size() +
                                               delivery.determinations.size() + delivery.confirmedTopics.size()) +
                        1;
        run.Report(0);

        for (const auto& [topic, film] : delivery.bindings) {
            run.Release(topic->GetFilm());
            topic->BindFilm(film);
            run.Step();
        }
        for (CKdTopic* topic : delivery.confirmedTopics) {
            if (topic->GetConfirmations() != 255)
                topic->SetConfirmations(static_cast<std::uint8_t>(topic->GetConfirmations() + 1));
            run.Step();
        }

        AdoptReviews(delivery, catalogue, run);
        std::vector<std::uint32_t> expertIds;
        InsertTopics(delivery, updates, expertIds, run);
        std::vector<CKdUnit*> touched;
        InsertUnits(delivery, touched, run);
        touchedUnits.insert(touchedUnits.end(), touched.begin(), touched.end());

        for (CKdTopic* topic : delivery.retestTopics) {
            const std::uint8_t mark = topic->GetMark();
            if (topic->GetFilm() != nullptr && (mark == 0 || mark == 6)) {
                const bool selected = AutoSelectMovie(*topic->GetFilm(), catalogue, true);
                if (selected && mark == 0)
                    topic->SetMark(6);
                else if (!selected && mark == 6)
                    topic->SetMark(0);
            }
            run.Step();
        }

        ApplyTimeCorrections(delivery, run);

        if (!delivery.duplicateReviews.empty()) {
            // A review that a merge of two films deleted on the way must not
            // be touched.
            std::unordered_set<const CKdReview*> alive;
            if (run.topicsMerged) {
                for (const auto& film : movies_)
                    for (const auto& review : film->Reviews())
                        alive.insert(review.get());
            }
            for (const CKdDupreview& duplicate : delivery.duplicateReviews) {
                CKdReview* review = duplicate.review;
                if (review == nullptr || (run.topicsMerged && alive.count(review) == 0) ||
                    review->HasSource(duplicate.expertId))
                    continue;
                review->SourceIds().push_back(duplicate.expertId);
                review->SourceNames().push_back(duplicate.expertTitle);
            }
            delivery.duplicateReviews.clear();
        }

        MarkUnitSources(touched, expertIds);

        RemoveUnusedMovies(run.ReleasedFilms());

        run.Report(1000);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void CKdBase::AdoptReviews(ProgramsDelivery& delivery, CatalogueLookup* catalogue, MergeRun& run)
{
    std::unordered_map<const CKdFile*, std::size_t> pending;
    for (std::size_t i = 0; i < delivery.newFiles.size(); ++i)
        pending.emplace(delivery.newFiles[i].get(), i);
    // The review's files that came with the delivery join the database's
    // files; files the database already held stay as they are.
    const auto adoptFiles = [&](const CKdReview& review) {
        for (const CKdFile* file : review.Files()) {
            const auto found = pending.find(file);
            if (found == pending.end() || !delivery.newFiles[found->second])
                continue;
            files_.push_back(std::move(delivery.newFiles[found->second]));
        }
    };

    for (auto& review : delivery.newReviews) {
        CKdMovie* film = review->GetFilm();
        if (film != nullptr) {
            auto& reviews = film->Reviews();
            const bool listed = std::any_of(reviews.begin(), reviews.end(),
                                            [&](const std::unique_ptr<CKdReview>& held) { return held == review; });
            if (listed) {
                // The film owns it already.
                static_cast<void>(review.release());
            } else {
                adoptFiles(*review);
                reviews.push_back(std::move(review));
                film->ConsolidateReviews();
                if (catalogue != nullptr)
                    film->MatchCatalogue(*catalogue);
                film->AdoptReviewGenres();
            }
        }
        run.Step();
    }
    delivery.newReviews.clear();

    for (const auto& film : delivery.newFilms) {
        for (const auto& review : film->Reviews())
            adoptFiles(*review);
    }
    for (auto& film : delivery.newFilms) {
        run.Release(film.get());
        movies_.push_back(std::move(film));
        run.Step();
    }
    delivery.newFilms.clear();
}

void CKdBase::FoldIntoStored(CKdTopic& stored, CKdTopic& delivered, MergeRun& run)
{
    // An empty title never wins: it would cost the stored programme its
    // title and then the programme itself.
    if (!delivered.GetTitle().empty() && delivered.HasBetterTitleThan(stored.GetTitle())) {
        stored.SetTitle(delivered.GetTitle());
        stored.ClearFlags(CKdTopic::kDerivedFlags); // derived from the old title
        stored.SetGroupKey(delivered.GetGroupKey());
        stored.SetSource(delivered.GetSource());
    }

    if (stored.GetFilm() == nullptr && delivered.GetFilm() != nullptr)
        stored.BindFilm(delivered.GetFilm());
    if (CKdMovie* film = stored.GetFilm()) {
        // The delivered programme is only deleted after this: it need not
        // keep an analysis of its own.
        if ((delivered.GetFlags() & CKdTopic::kTitleAnalysed) != 0)
            film->MergeFromTopic(delivered);
        else if (const ParsedTitle* parsed = run.titles.Of(delivered.GetTitle()))
            film->MergeFromTitle(*parsed);
    }

    if (delivered.GetMark() == 6 && stored.GetMark() != 1)
        stored.SetMark(6);
    if ((delivered.GetFlags() & CKdTopic::kVerified) != 0)
        stored.SetFlags(static_cast<std::uint8_t>(stored.GetFlags() | CKdTopic::kVerified));
    const unsigned increment = (delivered.GetConfirmations() + 1u) & 0xFFu;
    if (stored.GetConfirmations() + increment < 256)
        stored.SetConfirmations(static_cast<std::uint8_t>(stored.GetConfirmations() + increment));

    // The folded programme is only deleted from here on; a film it alone
    // held is collected at the end of the merge.
    run.Release(delivered.GetFilm());
    delivered.BindFilm(nullptr);
}

void CKdBase::InsertTopics(ProgramsDelivery& delivery, std::vector<std::unique_ptr<CKdUpdate>>& updates,
                           std::vector<std::uint32_t>& expertIds, MergeRun& run)
{
    auto& incoming = delivery.newTopics;
    if (!std::is_sorted(incoming.begin(), incoming.end(), TopicOrder))
        std::stable_sort(incoming.begin(), incoming.end(), TopicOrder);

    // Each adopted programme with the position it goes to in the list.
    std::vector<std::pair<std::size_t, std::unique_ptr<CKdTopic>>> adopted;
    adopted.reserve(incoming.size());
    delivery.mergedTopics.reserve(delivery.mergedTopics.size() + incoming.size());
    DaySlots<CKdUpdate*> notices;
    // Only moves forwards: both lists are in the same order.
    std::size_t scan = 0;
    for (auto& owned : incoming) {
        CKdTopic& topic = *owned;
        const std::uint16_t channel = topic.GetChannel();
        if (channel >= kChannelSlots) {
            // Does not fit the tables: dropped with the list.
            run.Release(topic.GetFilm());
            topic.BindFilm(nullptr);
            run.Step();
            continue;
        }
        std::vector<CKdUpdate*>& slots = notices.For(topic.GetDay());
        if (slots[channel] == nullptr) {
            updates.push_back(std::make_unique<CKdUpdate>(topic.GetDay(), channel));
            slots[channel] = updates.back().get();
        }
        const std::uint32_t source = topic.GetSource();
        if (source != 0 && std::find(expertIds.begin(), expertIds.end(), source) == expertIds.end())
            expertIds.push_back(source);

        scan = GallopTo(topics_, scan, [&topic](const CKdTopic& stored) { return CompareTopics(stored, topic); });
        if (scan < topics_.size() && SameSlot(*topics_[scan], topic)) {
            FoldIntoStored(*topics_[scan], topic, run);
            delivery.mergedTopics.push_back(std::move(owned));
        } else {
            adopted.emplace_back(scan, std::move(owned));
        }
        run.Step();
    }
    incoming.clear();

    delivery.addedTopics.reserve(delivery.addedTopics.size() + adopted.size());
    for (const auto& entry : adopted)
        delivery.addedTopics.push_back(entry.second.get());
    InsertAtPositions(topics_, adopted);
}

void CKdBase::AssignTopicsToUnits(const std::vector<CKdTopic*>& topics, std::vector<CKdUnit*>& touchedUnits,
                                  std::vector<std::unique_ptr<CKdUnit>>& created, const std::function<void()>& step)
{
    DaySlots<UnitSlot> slots;
    // Channel-days made here, which FindUnit cannot see yet.
    std::unordered_map<long long, CKdUnit*> made;
    // Each channel-day's new programmes are placed at the end, in one pass
    // over its list, which the finish rule reads next.
    std::vector<std::pair<CKdUnit*, std::vector<CKdTopic*>>> pending;
    std::unordered_map<const CKdUnit*, std::size_t> pendingOf;
    // Channel-days are first met in list order, mostly: each search starts
    // from where the last one ended.
    std::size_t unitScan = 0;
    const auto findUnit = [&](std::time_t day, std::uint16_t channel) -> CKdUnit* {
        const auto before = [day, channel](const CKdUnit& unit) {
            return unit.GetDay() < day || (unit.GetDay() == day && unit.GetChannel() < channel);
        };
        if (unitScan > units_.size() || (unitScan > 0 && !before(*units_[unitScan - 1])))
            unitScan = 0;
        unitScan = GallopTo(units_, unitScan, before);
        if (unitScan < units_.size() && units_[unitScan]->GetDay() == day && units_[unitScan]->GetChannel() == channel)
            return units_[unitScan].get();
        return nullptr;
    };
    for (CKdTopic* topic : topics) {
        const std::uint16_t channel = topic->GetChannel();
        const std::time_t day = topic->GetDay();
        if (channel < kChannelSlots) {
            UnitSlot& slot = slots.For(day)[channel];
            if (slot.unit == nullptr) {
                CKdUnit* unit = findUnit(day, channel);
                if (unit == nullptr) {
                    const long long key = static_cast<long long>(day) * 16384 + channel;
                    const auto found = made.find(key);
                    if (found != made.end()) {
                        unit = found->second;
                    } else {
                        created.push_back(std::make_unique<CKdUnit>(day, channel));
                        unit = created.back().get();
                        made.emplace(key, unit);
                    }
                }
                const auto known = pendingOf.emplace(unit, pending.size());
                if (known.second)
                    pending.emplace_back(unit, std::vector<CKdTopic*>{});
                slot = UnitSlot{unit, known.first->second};
                touchedUnits.push_back(unit);
            }
            pending[slot.pending].second.push_back(topic);
        }
        if (step)
            step();
    }
    for (auto& [unit, incoming] : pending)
        PlaceInOrder(unit->Topics(), incoming);
    std::sort(touchedUnits.begin(), touchedUnits.end(),
              [](const CKdUnit* a, const CKdUnit* b) { return CompareUnits(*a, *b); });
    touchedUnits.erase(std::unique(touchedUnits.begin(), touchedUnits.end()), touchedUnits.end());
}

void CKdBase::InsertCreatedUnits(std::vector<std::unique_ptr<CKdUnit>>& created)
{
    if (created.empty())
        return;
    std::sort(created.begin(), created.end(), UnitOrder);
    std::vector<std::pair<std::size_t, std::unique_ptr<CKdUnit>>> placed;
    placed.reserve(created.size());
    std::size_t scan = 0;
    for (auto& unit : created) {
        scan = GallopTo(units_, scan, [&unit](const CKdUnit& listed) { return CompareUnits(listed, *unit); });
        placed.emplace_back(scan, std::move(unit));
    }
    created.clear();
    InsertAtPositions(units_, placed);
}

void CKdBase::InsertUnits(ProgramsDelivery& delivery, std::vector<CKdUnit*>& touchedUnits, MergeRun& run)
{
    std::vector<std::unique_ptr<CKdUnit>> created;
    AssignTopicsToUnits(delivery.addedTopics, touchedUnits, created, [&run] { run.Step(); });

    // Only delivered programmes are dropped for an empty title; stored ones
    // keep whatever the user gave them.
    std::unordered_set<const CKdTopic*> untitled;
    for (const CKdTopic* topic : delivery.addedTopics) {
        if (topic->GetTitle().empty())
            untitled.insert(topic);
    }

    for (CKdUnit* unit : touchedUnits) {
        const auto& list = unit->Topics();
        for (std::size_t i = list.size(); i-- > 1;) {
            CKdTopic* topic = list[i - 1];
            const std::time_t following = list[i]->GetStart();
            if ((following - topic->GetStart()) / 60 <= kMaxGapMinutes)
                topic->SetFinish(following);
        }
        run.Step(static_cast<long long>(list.size()));
    }

    // The links follow the channel-day list, which only new channel-days
    // change here: a delivery landing on stored days leaves them as they are.
    const bool unitsMade = !created.empty();
    InsertCreatedUnits(created);
    if (unitsMade)
        RebuildUnitLinks();

    // Deleted only now, once their channel-days are in the list and their
    // starts have ended the programmes before them.
    if (!untitled.empty()) {
        DeleteTopics([&untitled](const CKdTopic& topic) { return untitled.count(&topic) != 0; });
        std::erase_if(delivery.addedTopics, [&untitled](const CKdTopic* topic) { return untitled.count(topic) != 0; });
    }
}

void CKdBase::ApplyTimeCorrections(ProgramsDelivery& delivery, MergeRun& run)
{
    // Programmes merged into others on the way; their pointers are dangling.
    std::unordered_set<const CKdTopic*> gone;
    for (const CKdDeterminer& determination : delivery.determinations) {
        CKdTopic* topic = determination.topic;
        if (topic != nullptr && gone.count(topic) == 0 &&
            (topic->GetDay() != determination.day || topic->GetStart() != determination.start)) {
            CKdTopic* survivor = nullptr;
            if (MoveTopic(topic, determination.day, determination.start, survivor)) {
                topic->SetFlags(static_cast<std::uint8_t>(topic->GetFlags() | CKdTopic::kVerified));
            } else {
                gone.insert(topic);
                run.topicsMerged = true;
            }
        }
        run.Step();
    }
    delivery.determinations.clear();
}

void CKdBase::MarkUnitSources(const std::vector<CKdUnit*>& touchedUnits, const std::vector<std::uint32_t>& expertIds)
{
    // Fewer programmes than this say too little about a channel-day to count
    // the expert as its source.
    constexpr long kSourceThreshold = 8;
    for (CKdUnit* unit : touchedUnits) {
        for (const std::uint32_t id : expertIds) {
            if (unit->HasSource(id, true))
                continue;
            const auto& list = unit->Topics();
            const long count =
                std::count_if(list.begin(), list.end(), [id](const CKdTopic* topic) { return topic->GetSource() == id; });
            if (count >= kSourceThreshold)
                unit->TopicSources().push_back(id);
        }
    }
}

bool CKdBase::MarkDelivered(std::uint32_t expertId, std::time_t firstDay, std::time_t lastDay,
                            const std::vector<std::uint16_t>& channels)
{
    // A period without a first day is none: counting from 1970 would fill
    // the database with empty channel-days.
    if (firstDay == 0)
        return true;
    try {
        // Subscribed channels only, each once with the bits of all its pairs.
        std::vector<std::pair<std::uint16_t, std::uint16_t>> pairs;
        for (std::size_t i = 0; i + 1 < channels.size(); i += 2) {
            const CKdLocale* entry = FindLocale(channels[i]);
            if (entry == nullptr || !entry->IsSubscribed())
                continue;
            const auto same = std::find_if(pairs.begin(), pairs.end(),
                                           [&](const auto& pair) { return pair.first == channels[i]; });
            if (same != pairs.end())
                same->second = static_cast<std::uint16_t>(same->second | channels[i + 1]);
            else
                pairs.emplace_back(channels[i], channels[i + 1]);
        }
        std::sort(pairs.begin(), pairs.end());

        std::vector<std::unique_ptr<CKdUnit>> created;
        std::size_t scan = 0;
        for (std::time_t day = firstDay; day <= lastDay; day = AddDays(day, 1)) {
            for (const auto& [channel, status] : pairs) {
                while (scan < units_.size() && (units_[scan]->GetDay() < day ||
                                                (units_[scan]->GetDay() == day && units_[scan]->GetChannel() < channel)))
                    ++scan;
                CKdUnit* unit = nullptr;
                if (scan < units_.size() && units_[scan]->GetDay() == day && units_[scan]->GetChannel() == channel) {
                    unit = units_[scan].get();
                } else {
                    created.push_back(std::make_unique<CKdUnit>(day, channel));
                    unit = created.back().get();
                }
                if ((status & 0x01) != 0 && !unit->HasSource(expertId, true))
                    unit->TopicSources().push_back(expertId);
                if ((status & 0x02) != 0 && !unit->HasSource(expertId, false))
                    unit->AnnouncementSources().push_back(expertId);
            }
        }
        InsertCreatedUnits(created);
        RebuildUnitLinks();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool CKdBase::MergeAdvices(AdvicesDelivery& delivery)
{
    try {
        for (auto& advice : delivery.newAdvices) {
            if (CKdMovie* film = advice->GetFilm())
                film->Advices().push_back(std::move(advice));
        }
        delivery.newAdvices.clear();
        std::vector<CKdMovie*> released;
        for (const auto& [topic, film] : delivery.bindings)
            BindAndCollect(*topic, film, released);
        for (auto& film : delivery.newFilms)
            movies_.push_back(std::move(film));
        delivery.newFilms.clear();
        RemoveUnusedMovies(released);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool CKdBase::MergeReviews(ReviewsDelivery& delivery, CatalogueLookup* catalogue)
{
    try {
        // The delivery was posted; the film may have left the database since.
        CKdMovie* film = delivery.film;
        const bool held = std::any_of(movies_.begin(), movies_.end(),
                                      [film](const std::unique_ptr<CKdMovie>& item) { return item.get() == film; });
        if (film == nullptr || !held)
            return false;

        if (delivery.result == 0)
            film->AskedExperts().push_back(delivery.expertId);
        AdoptReviewFiles(delivery);
        for (auto& review : delivery.reviews) {
            review->SetFilm(film);
            film->Reviews().push_back(std::move(review));
        }
        delivery.reviews.clear();
        film->ConsolidateReviews();
        if (catalogue != nullptr)
            film->MatchCatalogue(*catalogue);

        // The listed programmes are matched against the live ones, never
        // dereferenced: some may have been deleted since the job listed them.
        const std::unordered_set<const CKdTopic*> listed(delivery.topics.begin(), delivery.topics.end());
        bool decided = false;
        bool selected = false;
        for (const auto& topic : topics_) {
            if (listed.count(topic.get()) == 0 || topic->GetFilm() != film)
                continue;
            if (!decided) {
                selected = AutoSelectMovie(*film, catalogue, true);
                decided = true;
            }
            if (selected && topic->GetMark() == 0)
                topic->SetMark(6);
            else if (!selected && topic->GetMark() == 6)
                topic->SetMark(0);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void CKdBase::AdoptReviewFiles(ReviewsDelivery& delivery)
{
    std::unordered_map<const CKdFile*, std::size_t> made;
    for (std::size_t i = 0; i < delivery.newFiles.size(); ++i)
        made.emplace(delivery.newFiles[i].get(), i);
    std::unordered_set<const CKdFile*> present;
    for (const auto& file : files_)
        present.insert(file.get());
    // A stored file named in the delivery may have gone since it was posted:
    // the file of that name takes its place, or an empty one, so that the
    // page's numbered references still count right.
    std::unordered_map<const CKdFile*, CKdFile*> stored;
    for (const auto& [file, name] : delivery.storedFiles) {
        CKdFile* current = present.count(file) != 0 ? file : FindFile(name);
        if (current == nullptr) {
            files_.push_back(std::make_unique<CKdFile>(name));
            current = files_.back().get();
            present.insert(current);
        }
        stored[file] = current;
    }
    for (auto& review : delivery.reviews) {
        auto& files = review->Files();
        for (CKdFile*& file : files) {
            if (const auto found = made.find(file); found != made.end()) {
                if (delivery.newFiles[found->second])
                    files_.push_back(std::move(delivery.newFiles[found->second]));
            } else if (const auto held = stored.find(file); held != stored.end()) {
                file = held->second;
                file->AddReference();
            } else {
                file = nullptr;
            }
        }
        std::erase(files, nullptr);
    }
}

void CKdBase::ShiftByHour(const StartTimeCorrections& corrections, CKdTopic*& tracked, ProgressSink* progress)
{
    const std::size_t total = corrections.laterKeys.size() + corrections.earlierKeys.size();
    std::size_t done = 0;
    const auto report = [&] {
        if (progress != nullptr)
            progress->SetProgress(total == 0 ? 0 : static_cast<int>(done * 1000 / total));
    };
    report();
    for (const std::uint32_t key : corrections.laterKeys) {
        report();
        ShiftTimes(key, 60, tracked);
        ++done;
    }
    for (const std::uint32_t key : corrections.earlierKeys) {
        report();
        ShiftTimes(key, -60, tracked);
        ++done;
    }
    lastCheckedGroupKey_ = static_cast<std::int32_t>(corrections.lastCheckedGroupKey);
    if (progress != nullptr)
        progress->SetProgress(1000);
}

void CKdBase::ShiftTimes(std::uint32_t groupKey, int minutes, CKdTopic*& tracked)
{
    // The group is taken first: moves re-sort the list and merges delete
    // programmes, so walking the list itself would skip or repeat some.
    // Later programmes move first on a forward shift, earlier ones on a
    // backward one, so that none lands on a member still to move.
    std::vector<CKdTopic*> group;
    const auto take = [&](const std::unique_ptr<CKdTopic>& topic) {
        if (topic->GetGroupKey() == groupKey)
            group.push_back(topic.get());
    };
    if (minutes > 0)
        std::for_each(topics_.rbegin(), topics_.rend(), take);
    else
        std::for_each(topics_.begin(), topics_.end(), take);

    const std::time_t shift = static_cast<std::time_t>(minutes) * 60;
    // A move deletes only the programme it merges away, each visited once.
    for (CKdTopic* topic : group) {
        const std::time_t day = topic->GetDay();
        const std::time_t boundary = DayBoundary(day);
        const std::time_t newStart = topic->GetStart() + shift;
        std::time_t newDay = day;
        if (shift < 0 && newStart < boundary)
            newDay = AddDays(day, -1);
        else if (shift > 0 && newStart >= AddDays(boundary, 1))
            newDay = AddDays(day, 1);

        CKdTopic* survivor = nullptr;
        if (!MoveTopic(topic, newDay, newStart, survivor) && tracked == topic)
            tracked = survivor;
    }
}

bool CKdBase::IsStale(const ProgramsDelivery& delivery) const
{
    return delivery.baseStamp && *delivery.baseStamp != removalStamp_;
}
