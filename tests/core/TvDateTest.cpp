#include "core/TvDate.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/ClockPin.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::W;

// Pins TZ for the test and restores what was there.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (saved_) setenv("TZ", saved_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> saved_;
};

// A wall-clock time in the current zone.
std::time_t Local(int year, int month, int day, int hour, int minute, int second = 0)
{
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    return std::mktime(&fields);
}

std::time_t Day(int year, int month, int day)
{
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    return timegm(&fields);
}

struct TodayCase {
    const char* zone;
    int year, month, day, hour, minute, second;
    int todayYear, todayMonth, todayDay;
};

void PrintTo(const TodayCase& c, std::ostream* out)
{
    *out << c.zone << ' ' << c.year << '-' << c.month << '-' << c.day << ' ' << c.hour << ':' << c.minute << ':'
         << c.second;
}

class GetTodayTest : public testing::TestWithParam<TodayCase> {};

TEST_P(GetTodayTest, TelevisionDayStartsAtFiveLocalTime)
{
    const TodayCase& c = GetParam();
    const ScopedTimeZone zone(c.zone);
    const kd::test::ClockPin clock(Local(c.year, c.month, c.day, c.hour, c.minute, c.second));
    const std::time_t today = GetToday();
    EXPECT_EQ(today, Day(c.todayYear, c.todayMonth, c.todayDay));
    // A day value reads back as the local date at midnight in UTC terms.
    std::tm back{};
    gmtime_r(&today, &back);
    EXPECT_EQ(back.tm_hour, 0);
    EXPECT_EQ(back.tm_mday, c.todayDay);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, GetTodayTest,
    testing::Values(
        // 05:00 in Moscow is 02:00 UTC: the local hour decides, not the UTC one.
        TodayCase{"Europe/Moscow", 2024, 7, 15, 4, 59, 59, 2024, 7, 14},
        TodayCase{"Europe/Moscow", 2024, 7, 15, 5, 0, 0, 2024, 7, 15},
        TodayCase{"Europe/Moscow", 2024, 7, 15, 23, 59, 0, 2024, 7, 15},
        // Month, leap-day and year ends.
        TodayCase{"Europe/Moscow", 2024, 3, 1, 4, 59, 0, 2024, 2, 29},
        TodayCase{"Europe/Moscow", 2025, 1, 1, 4, 0, 0, 2024, 12, 31},
        TodayCase{"Europe/Moscow", 2025, 1, 1, 5, 0, 0, 2025, 1, 1},
        // 2012: Moscow kept UTC+4 all year as its standard time.
        TodayCase{"Europe/Moscow", 2012, 7, 15, 5, 0, 0, 2012, 7, 15},
        TodayCase{"Europe/Moscow", 2012, 1, 31, 4, 30, 0, 2012, 1, 30},
        // Berlin in winter, in summer and on both switch days.
        TodayCase{"Europe/Berlin", 2024, 1, 31, 4, 59, 59, 2024, 1, 30},
        TodayCase{"Europe/Berlin", 2024, 1, 31, 5, 0, 0, 2024, 1, 31},
        TodayCase{"Europe/Berlin", 2024, 7, 1, 4, 59, 0, 2024, 6, 30},
        TodayCase{"Europe/Berlin", 2024, 7, 1, 5, 0, 0, 2024, 7, 1},
        TodayCase{"Europe/Berlin", 2024, 3, 31, 4, 59, 0, 2024, 3, 30},
        TodayCase{"Europe/Berlin", 2024, 3, 31, 5, 0, 0, 2024, 3, 31},
        TodayCase{"Europe/Berlin", 2024, 10, 27, 4, 59, 0, 2024, 10, 26},
        TodayCase{"Europe/Berlin", 2024, 10, 27, 5, 0, 0, 2024, 10, 27},
        TodayCase{"Europe/Berlin", 2024, 10, 31, 23, 30, 0, 2024, 10, 31}));

TEST(TvDateTest, AddDaysStepsWholeDatesAcrossDaylightSaving)
{
    const ScopedTimeZone zone("Europe/Berlin");
    // Day values ignore the switch: 30 March + 1 is 31 March + 1 is 1 April.
    EXPECT_EQ(AddDays(Day(2024, 3, 30), 2), Day(2024, 4, 1));
    EXPECT_EQ(AddDays(Day(2024, 3, 1), -1), Day(2024, 2, 29));
    EXPECT_EQ(MakeDayValue(Local(2024, 3, 31, 12, 0)), Day(2024, 3, 31));
    EXPECT_EQ(MakeDayValue(Local(2024, 10, 27, 0, 30)), Day(2024, 10, 27));
}

TEST(TvDateTest, DaysBetween)
{
    constexpr std::time_t kHour = 3600;
    const std::time_t monday = Day(2024, 4, 1);
    struct Case {
        std::time_t from, to;
        long days;
    };
    const Case cases[] = {
        {monday, AddDays(monday, 7), 7},
        {AddDays(monday, 7), monday, -7},
        {monday, monday + 12 * kHour, 0},
        {monday, monday + 13 * kHour - 1, 0},  // 12 whole hours only
        {monday, monday + 13 * kHour, 1},
        {monday, monday + 37 * kHour, 2},
        {monday, monday + 36 * kHour, 1},
        {monday, monday - 13 * kHour, 0},      // no rounding backwards
        {0, 13 * kHour, 0},                    // nor from 0
        {0, 37 * kHour, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(DaysBetween(c.from, c.to), c.days) << c.from << " -> " << c.to;
}

TEST(TvDateTest, MonthAndWeekdayNames)
{
    EXPECT_EQ(GetMonthName(1), W("января"));
    EXPECT_EQ(GetMonthName(5), W("мая"));
    EXPECT_EQ(GetMonthName(12), W("декабря"));
    EXPECT_EQ(GetWeekdayName(1), W("воскресенье"));
    EXPECT_EQ(GetWeekdayName(2), W("понедельник"));
    EXPECT_EQ(GetWeekdayName(7), W("суббота"));
    for (const int outside : {0, 13, -1}) EXPECT_EQ(GetMonthName(outside), "") << outside;
    for (const int outside : {0, 8, -1}) EXPECT_EQ(GetWeekdayName(outside), "") << outside;
}

TEST(TvDateTest, DayTimeToSeconds)
{
    EXPECT_EQ(DayTimeToSeconds(90, 7, 30), 5400);
    EXPECT_EQ(DayTimeToSeconds(0, 7, 30), 27000);
    EXPECT_EQ(DayTimeToSeconds(23 * 60 + 59, 7, 30), 86340);
}

TEST(TvDateTest, EmptyClockIsTheSystemClock)
{
    {
        const kd::test::ClockPin clock(1000);
        EXPECT_EQ(CurrentTime(), 1000);
    }
    EXPECT_LE(std::abs(static_cast<long>(CurrentTime() - std::time(nullptr))), 5);
}

} // namespace
