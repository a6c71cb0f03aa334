#pragma once
// Dates and times of test data, as the model holds them.

#include <ctime>

namespace kd::test {

// The day value of a calendar date (core/TvDate.h).
inline std::time_t DayOf(int year, int month, int day)
{
    std::tm fields {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    return timegm(&fields);
}

// A wall-clock time of the current zone on the calendar date of a day value
// (minutes may run past midnight).
inline std::time_t At(std::time_t day, int hour, int minute, int second = 0)
{
    std::tm fields {};
    gmtime_r(&day, &fields);
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    return mktime(&fields);
}

} // namespace kd::test
