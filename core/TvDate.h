#pragma once
// Day values and the television day. A calendar day is held as the time_t of
// its local date at 00:00 taken as if it were universal time, so that gmtime
// gives the local date back and whole days are exactly 86400 seconds apart
// whatever the time zone and daylight saving do. The television day starts at
// 05:00 local time. Texts are Windows-1251.

#include <ctime>
#include <functional>
#include <string>

// The source of the current time: the system clock unless another is
// installed (tests pin it). Installing is safe while job threads read it.
using ClockFunction = std::function<std::time_t()>;
// An empty function restores the system clock.
void SetClock(ClockFunction clock);
std::time_t CurrentTime();

// The day value of the local calendar date of a moment.
std::time_t MakeDayValue(std::time_t moment);

// The time plus whole days of 86400 seconds; on a day value, the same date
// that many days later.
std::time_t AddDays(std::time_t time, long days);

// The day value of the current television day: before 05:00 local time it is
// the previous date.
std::time_t GetToday();

// The C weekday of a day value, 0 Sunday to 6 Saturday, read in universal
// time as day values are.
int WeekdayOf(std::time_t day);
// The Monday of a day value's week; weeks run Monday to Sunday.
std::time_t MondayOf(std::time_t day);

// Whole days from `from` to `to`, truncated toward zero; when `from` is not 0,
// a remainder of more than 12 whole hours counts as one more day.
long DaysBetween(std::time_t from, std::time_t to);

// The Russian name of a month (1-12) in the genitive; empty for any other
// number.
const std::string& GetMonthName(int month);
// The Russian name of a weekday (1 Sunday to 7 Saturday); empty for any other
// number.
const std::string& GetWeekdayName(int weekday);

// Seconds after midnight of a stored time of day (hours × 60 + minutes); a
// stored 0 stands for the default hour and minute.
long DayTimeToSeconds(long stored, long defaultHour, long defaultMinute);
