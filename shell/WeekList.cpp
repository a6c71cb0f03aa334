#include "shell/WeekList.h"

#include <set>

#include "core/CKdBase.h"
#include "core/CKdUnit.h"
#include "core/TvDate.h"
#include "platform/text/StringOps.h"

namespace {

std::tm UniversalFields(std::time_t time)
{
    std::tm fields {};
    gmtime_r(&time, &fields);
    return fields;
}

} // namespace

std::time_t WeekList::MondayOf(std::time_t day)
{
    const int weekday = UniversalFields(day).tm_wday; // 0 Sunday
    return AddDays(day, weekday == 0 ? -6 : -(weekday - 1));
}

std::string WeekList::FormatWeekText(std::time_t day)
{
    const std::time_t monday = MondayOf(day);
    const std::tm first = UniversalFields(monday);
    const std::tm last = UniversalFields(AddDays(monday, 6));
    return kd::Format("%02ld.%02ld - %02ld.%02ld.%ld", static_cast<long>(first.tm_mday),
                      static_cast<long>(first.tm_mon + 1), static_cast<long>(last.tm_mday),
                      static_cast<long>(last.tm_mon + 1), static_cast<long>(last.tm_year + 1900));
}

void WeekList::Fill(const CKdBase& database)
{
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
