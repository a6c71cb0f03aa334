// The whole-database operations of the programme database: the archive
// clean-up, the re-timing of shifted channels and the repeat search.

#include <algorithm>
#include <exception>
#include <utility>

#include "core/CKdBase.h"
#include "core/ProgressSink.h"
#include "core/TextPostSink.h"
#include "core/TvDate.h"
#include "platform/text/StringOps.h"

namespace {

// 05:00 local time on the calendar date of a day value: where that
// programme day begins.
std::time_t DayBoundary(std::time_t day)
{
    // The calendar date is read in UTC and the hour is then set in local time, so the result is a
    // real instant that can be compared with programme starts.
    std::tm date{};
    gmtime_r(&day, &date);
    date.tm_hour = 5;
    date.tm_min = 0;
    date.tm_sec = 0;
    // With -1 mktime works out for itself whether summer time applies on that date; a fixed value
    // could put the boundary an hour off.
    date.tm_isdst = -1;
    return mktime(&date);
}

// Counts finished steps and reports them on a scale of 0 to 1000. A total of 0 is taken as 1 so
// the division holds, and without a sink the steps are only counted.
class Progress {
public:
    Progress(ProgressSink* sink, std::size_t total) : sink_(sink), total_(total == 0 ? 1 : total) {}

    void Advance(std::size_t steps)
    {
        done_ += steps;
        // Steps beyond the total are cut off at 1000. With a total of 240 and 60 steps done, the
        // sink gets 60 * 1000 / 240 = 250.
        if (sink_ != nullptr)
            sink_->SetProgress(static_cast<int>(std::min(done_, total_) * 1000 / total_));
    }

private:
    ProgressSink* sink_;
    std::size_t total_;
    std::size_t done_ = 0;
};

} // namespace

// Keeps the current week and as many whole weeks before it as the archive size says. Returns false
// when a step throws a standard exception.
bool CKdBase::CleanArchive()
{
    try {
        std::time_t monday = GetToday();
        for (;;) {
            std::tm date{};
            gmtime_r(&monday, &date);
            // Weekday 1 is Monday, so the loop goes back six days at most, and not at all on a
            // Monday.
            if (date.tm_wday == 1)
                break;
            monday = AddDays(monday, -1);
        }
        // With an archive size of 4 on a Thursday, the limit lies 3 days back to Monday and 28
        // more. The limit day itself stays, as the tests below are strict.
        const std::time_t limit = AddDays(monday, -7L * static_cast<long>(GetArchiveSize()));
        // MergeLoaded refuses a delivery whose base stamp differs from the current one, so work
        // prepared before this removal cannot bring in pointers to deleted programmes.
        RenewRemovalStamp();
        // Channel-days hold plain pointers to programmes, so the old ones go before the programmes
        // they list.
        std::erase_if(units_, [limit](const std::unique_ptr<CKdUnit>& unit) { return unit->GetDay() < limit; });
        DeleteTopics([limit](const CKdTopic& topic) { return topic.GetDay() < limit; });
        // Links between channel-days may still lead to erased ones until they are rebuilt.
        RebuildUnitLinks();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The old offsets are indexed by channel number, the new ones come from the locales. Channel-days
// must be linked on entry, since each channel is walked through GetNext.
bool CKdBase::ApplyChannelShifts(const std::vector<std::int32_t>& previousMinutes, ProgressSink* progressSink)
{
    // Each locale counts for 10 steps, and the programmes are counted in one go after the final
    // sorting.
    Progress progress(progressSink, topics_.size() + 10 * locales_.size());
    progress.Advance(0);

    struct Move {
        CKdTopic* topic;
        std::time_t day;
    };
    std::vector<Move> moves;
    for (const auto& locale : locales_) {
        progress.Advance(10);
        const std::uint16_t channel = locale->GetChannel();
        if (channel >= previousMinutes.size() || previousMinutes[channel] == locale->GetMinutes())
            continue;
        // The difference is in seconds and may be negative: from 60 minutes to 120 gives 3600, the
        // way back gives -3600.
        const std::time_t difference =
            (static_cast<std::time_t>(locale->GetMinutes()) - previousMinutes[channel]) * 60;

        const auto first = std::find_if(units_.begin(), units_.end(), [channel](const std::unique_ptr<CKdUnit>& unit) {
            return unit->GetChannel() == channel;
        });
        for (CKdUnit* unit = first == units_.end() ? nullptr : first->get(); unit != nullptr; unit = unit->GetNext()) {
            if (unit->Topics().empty())
                continue;
            const std::time_t day = unit->Topics().front()->GetDay();
            const std::time_t boundary = DayBoundary(day);
            // 05:00 of the next date, not 24 hours later: the two differ on
            // the days the clocks change.
            const std::time_t nextBoundary = DayBoundary(AddDays(day, 1));
            for (CKdTopic* topic : unit->Topics()) {
                topic->SetStart(topic->GetStart() + difference);
                // A finish of 0 means none is set; adding the difference would turn it into a
                // false time.
                if (topic->GetFinish() != 0)
                    topic->SetFinish(topic->GetFinish() + difference);
                // A programme at 05:30 shifted by -60 minutes starts at 04:30, before the
                // boundary, and belongs to the previous day. One that starts exactly at the next
                // boundary already belongs to the next day.
                if (topic->GetStart() < boundary)
                    moves.push_back({topic, AddDays(topic->GetDay(), -1)});
                else if (topic->GetStart() >= nextBoundary)
                    moves.push_back({topic, AddDays(topic->GetDay(), 1)});
            }
        }
    }

    // The channel-days stay with their days and source records; only the
    // programmes that crossed a day boundary change channel-day. They move
    // after every channel-day was shifted, so none is shifted twice.
    for (const Move& move : moves) {
        CKdTopic* topic = move.topic;
        // The old channel-day is found through the programme's present day, so this must come
        // before SetDay.
        if (CKdUnit* from = FindUnit(topic->GetDay(), topic->GetChannel()))
            std::erase(from->Topics(), topic);
        topic->SetDay(move.day);
        CKdUnit* to = FindUnit(move.day, topic->GetChannel());
        if (to == nullptr)
            to = InsertNewUnit(move.day, topic->GetChannel());
        auto& list = to->Topics();
        // The list must be in start order for this search; the programme goes behind those with
        // the same start.
        const auto at = std::upper_bound(list.begin(), list.end(), topic, [](const CKdTopic* a, const CKdTopic* b) {
            return a->GetStart() < b->GetStart();
        });
        list.insert(at, topic);
    }

    const auto byStart = [](const auto& a, const auto& b) { return CompareTopics(*a, *b); };
    // New starts and days break the order of both lists, on which the merge's forward searches and
    // the insertion of reminders depend.
    std::stable_sort(topics_.begin(), topics_.end(), byStart);
    std::stable_sort(reminders_.begin(), reminders_.end(), byStart);
    RebuildUnitLinks();
    progress.Advance(topics_.size());
    return true;
}

// Appends matches to the results and reports through text messages while it runs. A cancelled
// search keeps what it has found so far and posts no final progress.
void CKdBase::FindRepeats(CKdTopic& topic, bool allChannels, std::vector<CKdTopic*>& results, TextPostSink& sink,
                          std::atomic<bool>& cancel)
{
    topic.Analyse();
    sink.Post("PROGRESS=0");
    const std::size_t count = topics_.size();
    long percent = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Reading the request also clears it, so the next search does not stop on an old one.
        if (cancel.exchange(false))
            return;
        CKdTopic* other = topics_[i].get();
        const bool skipped = (!allChannels && other->GetChannel() != topic.GetChannel()) || other == &topic ||
                             (other->GetFlags() & CKdTopic::kExcluded) != 0;
        if (!skipped && topic.IsSameProgramme(*other, 0)) {
            results.push_back(other);
            sink.Post(kd::Format("SELECTED=%ld", static_cast<long>(results.size())));
        }
        // The value stays below 100 inside the loop, hence the closing message; with 250
        // programmes, index 5 gives 2. Posting only on a change avoids a message for each
        // programme.
        const long now = static_cast<long>(i * 100 / count);
        if (now != percent) {
            percent = now;
            sink.Post(kd::Format("PROGRESS=%ld", percent));
        }
    }
    sink.Post("PROGRESS=100");
}
