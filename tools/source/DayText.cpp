/*
 * Turns a date text into midnight UTC, and that into local noon of the same calendar date.
 */
#include "tools/source/DayText.h"

#include <cstdio>
#include <string>

std::optional<std::time_t> ParseDayText(std::string_view text)
{
    int year = 0, month = 0, day = 0;
    char rest = 0;
    // The closing %c catches text after the day: exactly three conversions means that nothing
    // follows.
    if (text.size() != 10 || std::sscanf(std::string(text).c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &rest) != 3)
        return std::nullopt;
    std::tm fields {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    const std::time_t value = timegm(&fields);
    std::tm back {};
    gmtime_r(&value, &back);
    // timegm rolls impossible dates over, 2023-02-30 becoming 2023-03-02, so changed fields give
    // them away.
    if (back.tm_year != year - 1900 || back.tm_mon != month - 1 || back.tm_mday != day)
        return std::nullopt;
    return value;
}

std::optional<std::time_t> ParseNoonText(std::string_view text)
{
    const std::optional<std::time_t> day = ParseDayText(text);
    if (!day)
        return std::nullopt;
    std::tm fields {};
    gmtime_r(&*day, &fields);
    fields.tm_hour = 12;
    // Lets mktime work out whether summer time applies.
    fields.tm_isdst = -1;
    const std::time_t noon = std::mktime(&fields);
    return noon == -1 ? std::nullopt : std::optional<std::time_t>(noon);
}
