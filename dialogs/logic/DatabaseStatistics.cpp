/*
 * Turns the database's units, each one channel on one day, into the tree of weeks and days and
 * into grid rows of pictures. The constructor settles the two lists the views share: channels_,
 * whose positions also number the logos, and sources_, whose positions number the day view's
 * columns. Fill picks one filler, which resets the columns, appends rows and marks cells, and then
 * sorts. BuildTree and the full view detect a new day or week by comparing with the unit before,
 * so they need Units() grouped by day and week; the other two views look units up by day and
 * channel.
 */
#include "dialogs/logic/DatabaseStatistics.h"

#include <algorithm>
#include <set>

#include "core/CKdBase.h"
#include "core/CKdExpert.h"
#include "core/CKdKernel.h"
#include "core/CKdLocale.h"
#include "core/CKdMovie.h"
#include "core/CKdTopic.h"
#include "core/CKdUnit.h"
#include "core/TvDate.h"
#include "modules/include/KadrumModule.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "views/logic/GridModel.h"

namespace {

constexpr std::size_t kFilledAbove = 8;
constexpr int kFirstColumnWidth = 100;
constexpr int kWeekdayWidth = 40;
constexpr int kDayColumnWidth = 60;
// Tested as accepted although no code sets it.
constexpr std::uint16_t kAccepted = 0x40;

// Day values are read in universal time; local time would let the machine's time zone shift the
// date.
std::tm Fields(std::time_t day)
{
    std::tm fields {};
    gmtime_r(&day, &fields);
    return fields;
}

std::string Cp(const char* utf8) { return kd::Utf8ToCp1251(utf8); }

std::vector<GridModel::Column> WeekColumns(const char* first)
{
    std::vector<GridModel::Column> columns {{Cp(first), kFirstColumnWidth, 0}};
    for (const char* day : {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"})
        columns.push_back({Cp(day), kWeekdayWidth, 0});
    return columns;
}

// A null unit counts as not filled, so a true result also allows the unit to be used. Eight topics
// are too few, nine are enough.
bool Filled(const CKdUnit* unit) { return unit != nullptr && unit->Topics().size() > kFilledAbove; }

// Clears first, so a cell marked twice still shows one picture.
void SetPicture(GridCell& cell, std::uint16_t picture)
{
    cell.RemoveAllImages();
    cell.AddImage(picture, GridCell::kFullSpacing);
}

} // namespace

DatabaseStatistics::DatabaseStatistics(const CKdBase& database, const CKdKernel& kernel)
    : database_(database), kernel_(kernel)
{
    // The order of Locales() is kept, because AddChannelCell derives a channel's logo number from
    // its position here.
    for (const auto& locale : database.Locales())
        if (locale->IsSubscribed())
            channels_.push_back(locale->GetChannel());
    for (const auto& expert : kernel.GetExperts()) {
        if (!expert)
            continue;
        // A source must deliver both data types, online and announcements; having one of them is
        // not enough.
        const std::uint16_t types = expert->GetDataTypes();
        if ((expert->GetNeedsRun() != 0 || (expert->GetAutoLoad() & kAccepted) != 0) && (types & KD_DATA_ONLINE) != 0
            && (types & KD_DATA_ANNOUNCES) != 0)
            sources_.push_back(expert.get());
    }
}

int DatabaseStatistics::Weekday(std::time_t day)
{
    // Sunday becomes 7 so that it ends the week: MondayOf then goes back six days from it (1 - 7 =
    // -6) instead of one day forward.
    const int weekday = Fields(day).tm_wday; // 0 Sunday
    return weekday == 0 ? 7 : weekday;
}

std::time_t DatabaseStatistics::MondayOf(std::time_t day) { return AddDays(day, 1 - Weekday(day)); }

std::string DatabaseStatistics::WeekText(std::time_t day)
{
    const std::tm monday = Fields(MondayOf(day));
    const std::tm sunday = Fields(AddDays(MondayOf(day), 6));
    // Only the Sunday's year is written: 31.12.2024 gives "30.12 - 05.01.25". tm_year counts from
    // 1900, so 2025 is 125 and 125 % 100 gives 25.
    return kd::Format("%02ld.%02ld - %02ld.%02ld.%02ld", static_cast<long>(monday.tm_mday),
                      static_cast<long>(monday.tm_mon + 1), static_cast<long>(sunday.tm_mday),
                      static_cast<long>(sunday.tm_mon + 1), static_cast<long>(sunday.tm_year % 100));
}

std::string DatabaseStatistics::DayText(std::time_t day)
{
    const std::tm fields = Fields(day);
    return kd::Format("%02ld.%02ld.%02ld", static_cast<long>(fields.tm_mday), static_cast<long>(fields.tm_mon + 1),
                      static_cast<long>(fields.tm_year % 100));
}

std::vector<DatabaseStatistics::Node> DatabaseStatistics::BuildTree() const
{
    std::vector<Node> nodes {{0, 0, Cp("Полная статистика"), 0, 1}};
    // A flag marks the start, since a zero lastDay is itself a valid day value.
    bool first = true;
    std::time_t lastDay = 0;
    for (const auto& unit : database_.Units()) {
        const std::time_t day = unit->GetDay();
        // Units of several channels share a day; the first of them makes the node and the rest are
        // passed over.
        if (!first && day == lastDay)
            continue;
        if (first || MondayOf(day) != MondayOf(lastDay))
            nodes.push_back({1, day, WeekText(day), 2, 3});
        // Each weekday has its own picture pair, following 0 and 1 of the root and 2 and 3 of the
        // weeks: Monday takes 4 and 5, Sunday 16 and 17.
        const int weekday = Weekday(day);
        nodes.push_back({2, day, DayText(day), 2 * weekday + 2, 2 * weekday + 3});
        first = false;
        lastDay = day;
    }
    return nodes;
}

void DatabaseStatistics::Fill(View view, std::time_t day, GridModel& grid) const
{
    switch (view) {
    case View::Full:
        FillFull(grid);
        break;
    case View::Week:
        FillWeek(day, grid);
        break;
    case View::Day:
        FillDay(day, grid);
        break;
    }
    // Sorting waits until the grid is full, because the fillers reach the row they are working on
    // as the last one.
    grid.SetSortColumn(1, true);
    grid.Sort();
}

void DatabaseStatistics::FillFull(GridModel& grid) const
{
    grid.ResetColumns(WeekColumns("Неделя"));
    // Counts the source and channel pairs that could deliver announcements, the measure for each
    // day's entries below.
    std::size_t pairs = 0;
    for (const CKdExpert* source : sources_)
        for (const std::uint16_t channel : channels_)
            pairs += source->ServesChannel(channel) ? 1 : 0;

    const auto& units = database_.Units();
    std::time_t previous = 0;
    bool any = false;
    // The inner loop moves i past all units of one day, so the outer loop has no step of its own.
    for (std::size_t i = 0; i < units.size();) {
        const std::time_t day = units[i]->GetDay();
        bool complete = true;
        std::size_t entries = 0;
        std::set<std::uint16_t> present;
        for (; i < units.size() && units[i]->GetDay() == day; ++i) {
            // Units of unsubscribed channels take part too, here and in entries; one short unit
            // makes the whole day incomplete.
            if (!Filled(units[i].get()))
                complete = false;
            entries += units[i]->AnnouncementSources().size();
            present.insert(units[i]->GetChannel());
        }
        if (!any || MondayOf(day) != MondayOf(previous)) {
            GridRow& row = grid.AppendRow();
            row.cells[0].text = WeekText(day);
            // The row keeps the first day of the week that has a unit, which need not be the
            // Monday.
            row.cells[0].itemData = static_cast<std::uint32_t>(day);
        }
        any = true;
        previous = day;
        // A subscribed channel without a unit on this day was not met in the loop above, so its
        // absence is tested separately.
        for (const std::uint16_t channel : channels_)
            if (present.count(channel) == 0)
                complete = false;
        // The division is whole: 10 pairs give a limit of 20 / 3 = 6, so 7 entries confirm the day
        // and 6 leave it weak. Without pairs, one entry is enough.
        const std::uint16_t picture = !complete                    ? kIncomplete
                                      : entries > (2 * pairs) / 3 ? kConfirmed
                                                                   : kWeak;
        // Column 0 holds the week text, so weekdays 1 to 7 serve directly as column indexes.
        SetPicture(grid.GetRow(grid.GetRowCount() - 1).cells[static_cast<std::size_t>(Weekday(day))], picture);
    }
    // Days without units were not visited above, and their cells still lack a picture.
    for (std::size_t r = 0; r < grid.GetRowCount(); ++r)
        for (std::size_t c = 1; c < grid.GetRow(r).cells.size(); ++c)
            if (grid.GetRow(r).cells[c].GetImageCount() == 0)
                SetPicture(grid.GetRow(r).cells[c], kIncomplete);
}

// Takes a position in channels_, not a channel id: position 2 gets picture 8 + 2 = 10. A channel
// without a locale keeps its row and logo but has no title.
void DatabaseStatistics::AddChannelCell(GridModel& grid, std::size_t channel) const
{
    GridRow& row = grid.AppendRow();
    GridCell& cell = row.cells[0];
    if (const CKdLocale* locale = database_.FindLocale(channels_[channel]))
        cell.text = locale->GetTitle();
    cell.AddImage(static_cast<std::uint32_t>(kFirstLogo + channel), GridCell::kFullSpacing);
}

// Follows the unit's topics to their films; a topic without a film cannot count for the source.
bool DatabaseStatistics::HasAnnouncementFrom(std::time_t day, std::uint16_t channel, std::uint32_t source) const
{
    const CKdUnit* unit = database_.FindUnit(day, channel);
    if (unit == nullptr)
        return false;
    return std::any_of(unit->Topics().begin(), unit->Topics().end(), [source](const CKdTopic* topic) {
        const CKdMovie* film = topic->GetFilm();
        return film != nullptr && film->HasReviewFrom(source);
    });
}

void DatabaseStatistics::FillWeek(std::time_t day, GridModel& grid) const
{
    grid.ResetColumns(WeekColumns("Канал"));
    const std::time_t monday = MondayOf(day);
    for (std::size_t c = 0; c < channels_.size(); ++c) {
        AddChannelCell(grid, c);
        GridRow& row = grid.GetRow(grid.GetRowCount() - 1);
        for (int weekday = 1; weekday <= 7; ++weekday) {
            const std::time_t date = AddDays(monday, weekday - 1);
            const CKdUnit* unit = database_.FindUnit(date, channels_[c]);
            std::uint16_t picture = kIncomplete;
            // One source is enough to confirm the cell, but it must be recorded in the unit and
            // also have a review on a film shown that day.
            if (Filled(unit)) {
                const bool confirmed = std::any_of(sources_.begin(), sources_.end(), [&](const CKdExpert* source) {
                    return unit->HasSource(source->GetId(), false)
                           && HasAnnouncementFrom(date, channels_[c], source->GetId());
                });
                picture = confirmed ? kConfirmed : kWeak;
            }
            SetPicture(row.cells[static_cast<std::size_t>(weekday)], picture);
        }
    }
}

void DatabaseStatistics::FillDay(std::time_t day, GridModel& grid) const
{
    std::vector<GridModel::Column> columns {{Cp("Канал"), kFirstColumnWidth, 0},
                                            {Cp("Программы"), kDayColumnWidth, 0}};
    // Source s owns column 2 + s, after the channel and programme columns; the cells below rely on
    // this order.
    for (const CKdExpert* source : sources_)
        columns.push_back({source->GetTitle(), kDayColumnWidth, 0});
    grid.ResetColumns(std::move(columns));
    for (std::size_t c = 0; c < channels_.size(); ++c) {
        const std::uint16_t channel = channels_[c];
        AddChannelCell(grid, c);
        GridRow& row = grid.GetRow(grid.GetRowCount() - 1);
        const CKdUnit* unit = database_.FindUnit(day, channel);
        const bool filled = Filled(unit);
        row.cells[1].text = Cp(filled ? "есть" : "нет");
        SetPicture(row.cells[1], filled ? kProgrammesThere : kProgrammesMissing);
        for (std::size_t s = 0; s < sources_.size(); ++s) {
            const CKdExpert& source = *sources_[s];
            // A source that does not serve the channel leaves its cell blank, which differs from
            // "нет" for one that serves it but is not in the unit.
            if (!source.ServesChannel(channel))
                continue;
            GridCell& cell = row.cells[2 + s];
            // A source recorded in the unit without a review on its films is shown as empty, not
            // as missing.
            if (unit == nullptr || !unit->HasSource(source.GetId(), false)) {
                cell.text = Cp("нет");
                SetPicture(cell, kSourceMissing);
            } else if (HasAnnouncementFrom(day, channel, source.GetId())) {
                cell.text = Cp("есть");
                SetPicture(cell, kSourceThere);
            } else {
                cell.text = Cp("пуст");
                SetPicture(cell, kSourceEmpty);
            }
        }
    }
}
