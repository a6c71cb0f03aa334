#pragma once
// Times of listings. A listing's local date and time is held like a day
// value: its calendar fields taken as if they were UTC. The broadcast day of
// a programme starts at 05:00 local time of the computer.

#include <ctime>
#include <optional>

// 28 to 31.
int DaysInMonth(int year, int month);

// The fields as UTC; nothing for a date that does not exist or lies outside
// the years the database's 32-bit times hold (1970 to 2037), and for an hour
// or minute out of range. Hour 24 is not a time here.
std::optional<std::time_t> MakeListingTime(int year, int month, int day, int hour, int minute);

// 05:00 local time on the date of the day value.
std::time_t BroadcastDayStart(std::time_t day);

// The day value of the broadcast day a start (true UTC) belongs to, for a
// programme listed on the day: the day before when it starts before 05:00
// of that date, the day after when it starts at or after 05:00 of the next.
// Keeps the boundaries of the last day, as listings ask day after day.
class BroadcastDayFinder {
public:
    std::time_t DayOf(std::time_t day, std::time_t start);

private:
    std::time_t day_ = -1;
    std::time_t dayStart_ = 0;
    std::time_t nextDayStart_ = 0;
};
