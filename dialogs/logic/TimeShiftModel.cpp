/*
 * Previews what a shift in minutes does to one source's programmes on a channel and day, and can
 * store that shift as a condition of the channel. The topic given to the constructor fixes the
 * channel, source and day that the other methods work on. Preview refills the grid for each new
 * number of minutes and leaves the topics' own times alone; Accept reads the final number, and
 * StoreCondition adds the condition to the channel's locale. The kernel, database and topic are
 * kept by the caller and used throughout.
 */
#include "dialogs/logic/TimeShiftModel.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/CKdBase.h"
#include "core/CKdCondition.h"
#include "core/CKdExpert.h"
#include "core/CKdKernel.h"
#include "core/CKdLocale.h"
#include "core/CKdTopic.h"
#include "core/CKdUnit.h"
#include "core/TvDate.h"
#include "dialogs/logic/DayDate.h"
#include "loading/ListingTime.h"
#include "platform/text/Cp1251.h"
#include "platform/text/DecimalText.h"
#include "views/logic/GridModel.h"
#include "views/logic/ProgrammeTimeText.h"

namespace {

// Counted from 1, as SetSortColumn is given them; the cells of a row count from 0, hence the - 1
// where they are filled.
constexpr int kStartColumn = 1;
constexpr int kTitleColumn = 2;

} // namespace

// True when some topic has a group key above the last one checked. Because of the unsigned
// comparison a stored -1 becomes 4294967295, which no 32-bit key exceeds, so nothing waits then.
bool TimeShiftModel::AwaitsStartTimeCheck(const CKdBase& database)
{
    // The mark is stored signed; the keys compare as unsigned numbers.
    const auto mark = static_cast<std::uint32_t>(database.GetLastCheckedGroupKey());
    return std::any_of(database.Topics().begin(), database.Topics().end(),
                       [mark](const std::unique_ptr<CKdTopic>& topic) { return topic->GetGroupKey() > mark; });
}

TimeShiftModel::TimeShiftModel(const CKdKernel& kernel, CKdBase& database, const CKdTopic& topic)
    : kernel_(kernel), database_(database), topic_(topic)
{
    // A channel without a locale, or a source the kernel does not find, leaves its text unset.
    if (const CKdLocale* locale = database.FindLocale(topic.GetChannel()))
        channel_ = locale->GetTitle();
    if (const std::shared_ptr<CKdExpert> expert = kernel.FindExpert(static_cast<long>(topic.GetSource()), true))
        source_ = expert->GetTitle();
    date_ = DayDateText(topic.GetDay());
}

bool TimeShiftModel::HasCondition() const
{
    const CKdLocale* locale = database_.FindLocale(topic_.GetChannel());
    if (locale == nullptr)
        return false;
    return std::any_of(locale->Conditions().begin(), locale->Conditions().end(),
                       [this](const auto& condition) { return condition->GetExpert() == topic_.GetSource(); });
}

int TimeShiftModel::ReadMinutes(std::string_view text) { return kd::ReadDecimal(text); }

bool TimeShiftModel::Preview(int minutes, GridModel& grid)
{
    // Repeated calls with the same number skip the rebuild. columns_ is tested as well so that the
    // first call fills the grid whatever previewed_ starts with.
    if (minutes == previewed_ && columns_)
        return false;
    previewed_ = minutes;
    if (!columns_) {
        grid.ResetColumns({{kd::Utf8ToCp1251("Начало"), 90, 0}, {kd::Utf8ToCp1251("Название"), 500, 0}});
        grid.SetSortColumn(kStartColumn, true);
        columns_ = true;
    }
    grid.DeleteAllRows();

    // Ids of the experts with reliability 0, gathered once so that the loop over the topics need
    // not look up each topic's expert.
    std::vector<std::uint32_t> doubtful;
    for (const auto& expert : kernel_.GetExperts())
        if (expert && expert->GetReliable() == 0)
            doubtful.push_back(expert->GetId());

    const CKdUnit* unit = database_.FindUnit(topic_.GetDay(), topic_.GetChannel());
    if (unit != nullptr) {
        const std::time_t from = BroadcastDayStart(topic_.GetDay());
        const std::time_t to = AddDays(from, 1);
        const std::uint32_t source = topic_.GetSource();
        const ProgrammeTimeText times;
        for (const CKdTopic* topic : unit->Topics()) {
            const bool moved = topic->GetSource() == source;
            std::time_t shown = topic->GetStart();
            if (moved) {
                shown += static_cast<std::time_t>(minutes) * 60;
                // Only other sources can occupy the new time, since the topics of the shifted
                // source all move together. With 30 minutes, a programme at 20:00 moves to 20:30
                // and is left out if another source has one starting at exactly 20:30.
                const bool taken = std::any_of(unit->Topics().begin(), unit->Topics().end(), [&](const CKdTopic* other) {
                    return other->GetSource() != source && other->GetStart() == shown;
                });
                // The broadcast day includes its start and excludes its end, so a programme moved
                // to exactly the start of the next day is dropped from the preview.
                if (shown < from || shown >= to || taken)
                    continue;
            }
            GridRow& row = grid.AppendRow();
            row.backColour = moved ? kMovedColour : kOtherColour;
            GridCell& start = row.cells[kStartColumn - 1];
            start.text = times.TimeOfDay(shown, topic->GetDay());
            start.itemData = static_cast<std::uint32_t>(shown);
            // Confirmation comes first: a topic with more than one confirmation gets the confirmed
            // picture even if its source is among the doubtful ones.
            const std::uint16_t picture =
                topic->GetConfirmations() > 1 ? kConfirmedPicture
                : std::find(doubtful.begin(), doubtful.end(), topic->GetSource()) != doubtful.end() ? kDoubtfulPicture
                                                                                                    : kPlainPicture;
            start.AddImage(picture, GridCell::kFullSpacing);
            row.cells[kTitleColumn - 1].text = kd::ToUpper(topic->GetTitle());
        }
    }
    // Reached without a unit as well; the grid is then empty, and true still reports that it was
    // rebuilt.
    grid.Sort();
    return true;
}

std::optional<int> TimeShiftModel::Accept(std::string_view text)
{
    const int minutes = ReadMinutes(text);
    // A shift of 0 would move nothing, so it counts as no answer; negative numbers are passed on.
    if (minutes == 0)
        return std::nullopt;
    return minutes;
}

void TimeShiftModel::StoreCondition(bool checked, int minutes)
{
    // An existing condition for this channel and source is kept as it is, whatever its minutes, so
    // no second one is added beside it.
    if (!checked || HasCondition())
        return;
    CKdLocale* locale = database_.FindLocale(topic_.GetChannel());
    // HasCondition also gives false for a channel without a locale, so the pointer has to be
    // tested again here.
    if (locale == nullptr)
        return;
    locale->Conditions().push_back(
        std::make_unique<CKdCondition>(topic_.GetChannel(), topic_.GetSource(), minutes, 0));
}
