#pragma once
// The time zones a listing may name: a built-in table of 135 rows, each with
// a key, a standard offset and the daylight-saving rules of its region, and
// numeric offsets such as "+03:00". The rules are the listing sources' own,
// not the system's zone data, so a listing reads the same on any computer.

#include <array>
#include <ctime>
#include <string_view>

// One switch between standard and daylight-saving time.
struct TimeZoneRule {
    int month = 0;   // 1-12, 0 for none
    int day = 0;     // day of month, 0 for none
    int weekday = 0; // 1 Sunday to 7 Saturday, 0 for none
    int week = 0;    // 1-5 within the month, 5 the last
    int hour = 0;    // local time of the switch
    int minute = 0;
};

struct TimeZoneRow {
    std::string_view name; // compared without regard to case
    std::string_view description;
    int standardOffset = 0; // minutes east of UTC
    TimeZoneRule standardRule; // back to standard time
    int daylightDelta = 0;  // minutes added in daylight-saving time, 0 for none
    TimeZoneRule daylightRule; // on to daylight-saving time
};

inline constexpr std::size_t kTimeZoneRows = 135;
const std::array<TimeZoneRow, kTimeZoneRows>& TimeZoneRows();

// A row key, or a numeric offset: a sign and two digits of hours, one
// separator, two digits of minutes ("+03:30", "-00 30"). A key gives its row
// and offset 0; a numeric offset gives row -1 and the offset in seconds.
bool ParseTimeZone(std::string_view text, int& row, long& offsetSeconds);

// Seconds east of UTC in the row's zone at that local time of the day (a day
// value); 0 for a row outside the table.
long GetZoneOffset(int row, std::time_t day, int hour, int minute);

// The day of month on which the rule switches in the month and year of the
// time (a day value or any time of that UTC date), -1 when it gives none.
int GetTransitionDay(std::time_t timeInMonth, const TimeZoneRule& rule);
