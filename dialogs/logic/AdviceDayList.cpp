/*
 * Turns day stamps, in seconds since 1970, into display lines that keep the stamp beside the text.
 */
#include "dialogs/logic/AdviceDayList.h"

#include "core/TvDate.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

std::vector<AdviceDayList::Line> AdviceDayList::Lines(const std::vector<std::uint32_t>& days)
{
    static const std::string format = kd::Utf8ToCp1251("Рекомендации на %02ld %s %04ld года, %s");
    std::vector<Line> lines;
    for (const std::uint32_t day : days) {
        const std::time_t time = day;
        std::tm fields {};
        gmtime_r(&time, &fields);
        // gmtime_r counts months and weekdays from 0 and years from 1900, hence the additions: day
        // 0 has tm_mon 0, tm_year 70 and tm_wday 4, passed on as month 1, year 1970 and weekday 5.
        lines.push_back({kd::Format(format.c_str(), static_cast<long>(fields.tm_mday),
                                    GetMonthName(fields.tm_mon + 1).c_str(), static_cast<long>(fields.tm_year + 1900),
                                    GetWeekdayName(fields.tm_wday + 1).c_str()),
                         day});
    }
    return lines;
}
