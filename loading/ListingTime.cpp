/*
 * Builds day-value times by plain UTC arithmetic after range checks, and places a programme's true
 * UTC start in a broadcast day by comparing it with 05:00 local time on two neighbouring dates.
 */
#include "loading/ListingTime.h"

#include "core/TvDate.h"
#include "platform/text/CivilDays.h"

namespace {

constexpr int kFirstYear = 1970;
constexpr int kLastYear = 2037;
constexpr int kBroadcastDayHour = 5;
constexpr std::time_t kSecondsPerDay = 86400;

} // namespace

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0))
        return 29;
    // The month indexes the table unchecked, so it must be 1 to 12; MakeListingTime tests it
    // first.
    return kDays[month - 1];
}

std::optional<std::time_t> MakeListingTime(int year, int month, int day, int hour, int minute)
{
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    return static_cast<std::time_t>(kd::CivilDays(year, month, day)) * kSecondsPerDay + hour * 3600 + minute * 60;
}

std::time_t BroadcastDayStart(std::time_t day)
{
    std::tm fields{};
    gmtime_r(&day, &fields);
    fields.tm_hour = kBroadcastDayHour;
    fields.tm_min = 0;
    fields.tm_sec = 0;
    // Lets mktime work out whether summer time holds on that date.
    fields.tm_isdst = -1;
    return mktime(&fields);
}

std::time_t BroadcastDayFinder::DayOf(std::time_t day, std::time_t start)
{
    if (day != day_) {
        day_ = day;
        dayStart_ = BroadcastDayStart(day);
        // Taken from the next date, not by adding 86400 seconds, because a clock change makes a
        // day 23 or 25 hours long.
        nextDayStart_ = BroadcastDayStart(AddDays(day, 1));
    }
    if (start < dayStart_)
        return AddDays(day, -1);
    if (start >= nextDayStart_)
        return AddDays(day, 1);
    return day;
}
