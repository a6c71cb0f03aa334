/*
 * Turns the days of a database's units into a sorted list of weeks and looks up the week of a
 * given time; until Fill has found a programme, FindWeek answers -1.
 */
#include "shell/WeekList.h"

#include <set>

#include "core/CKdBase.h"
#include "core/CKdUnit.h"
#include "core/TvDate.h"
#include "views/logic/ProgrammeTreeTexts.h"

std::string WeekList::FormatWeekText(std::time_t day) { return ProgrammeTreeTexts::FormatWeekRangeText(day); }

void WeekList::Fill(const CKdBase& database)
{
    // The set merges the units that share a week and keeps the Mondays ascending.
    std::set<std::time_t> mondays;
    for (const auto& unit : database.Units())
        if (!unit->Topics().empty())
            mondays.insert(MondayOf(unit->GetDay()));
    entries_.clear();
    for (const std::time_t monday : mondays)
        entries_.push_back({FormatWeekText(monday), monday});
}

int WeekList::FindWeek(std::time_t time) const
{
    if (time == 0 || entries_.empty())
        return -1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const std::time_t monday = entries_[i].monday;
        if (monday <= time && AddDays(monday, 6) >= time)
            return static_cast<int>(i);
    }
    return static_cast<int>(entries_.size()) - 1;
}
