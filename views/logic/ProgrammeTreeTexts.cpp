/*
 * Turns day values into node texts. A week range runs from the day's Monday to six days later, and
 * the calendar fields come from one UTC breakdown, so the machine's time zone does not shift a
 * date.
 */
#include "views/logic/ProgrammeTreeTexts.h"

#include "core/TvDate.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace {

std::tm Fields(std::time_t day)
{
    std::tm fields {};
    gmtime_r(&day, &fields);
    return fields;
}

} // namespace

std::string ProgrammeTreeTexts::FormatWeekRangeText(std::time_t day)
{
    const std::time_t monday = MondayOf(day);
    const std::tm first = Fields(monday);
    const std::tm last = Fields(AddDays(monday, 6));
    // Only the Sunday carries a year: the week of Monday 30 December 2024 reads "30.12 -
    // 05.01.2025".
    return kd::Format("%02ld.%02ld - %02ld.%02ld.%ld", static_cast<long>(first.tm_mday),
                      static_cast<long>(first.tm_mon + 1), static_cast<long>(last.tm_mday),
                      static_cast<long>(last.tm_mon + 1), static_cast<long>(last.tm_year + 1900));
}

std::string ProgrammeTreeTexts::FormatDayText(std::time_t day)
{
    const std::tm fields = Fields(day);
    // tm_wday starts at 0 for Sunday and tm_mon at 0 for January, so both lookups get the field
    // plus one.
    std::string weekday = GetWeekdayName(fields.tm_wday + 1);
    if (!weekday.empty())
        weekday[0] = kd::ToUpper(weekday[0]);
    return kd::Format("%s, %ld %s", weekday.c_str(), static_cast<long>(fields.tm_mday),
                      GetMonthName(fields.tm_mon + 1).c_str());
}

const std::string& ProgrammeTreeTexts::NowRootText()
{
    static const std::string text = kd::Utf8ToCp1251("Сейчас в эфире");
    return text;
}

const std::string& ProgrammeTreeTexts::TodayRootText()
{
    static const std::string text = kd::Utf8ToCp1251("Сегодня в эфире");
    return text;
}
