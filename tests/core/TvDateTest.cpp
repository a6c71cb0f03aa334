/*
 * Checks television-day arithmetic and the replaceable clock at fixed moments. Zone-dependent
 * tests first put a ScopedZone in force and then build their moments with Local, because the same
 * wall-clock time is a different time_t in each zone. A day value is a time_t holding midnight UTC
 * of a date, which is why dates can be compared and stepped without daylight saving getting in.
 * The clock is shared by the whole process, so FixedClock objects confine a replacement to a
 * scope.
 */
#include "core/TvDate.h"

#include <atomic>
#include <ctime>
#include <ostream>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/FixedClock.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TestDates.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::At;
using kd::test::DayOf;
using kd::test::FixedClock;
using kd::test::ScopedZone;
using kd::test::W;

// A wall-clock time in the current zone.
std::time_t Local(int year, int month, int day, int hour, int minute, int second = 0)
{
    // The result depends on the zone in force at the call, so a ScopedZone must already be alive.
    return At(DayOf(year, month, day), hour, minute, second);
}

// The first date and time are local to the zone; the last three fields are the television day
// expected for them. 04:59:59 on 15 July, for example, still belongs to 14 July.
struct TodayCase {
    const char* zone;
    int year, month, day, hour, minute, second;
    int todayYear, todayMonth, todayDay;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TodayCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const TodayCase& c, std::ostream* out)
{
    *out << c.zone << ' ' << c.year << '-' << c.month << '-' << c.day << ' ' << c.hour << ':' << c.minute << ':'
         << c.second;
}

class GetTodayTest : public testing::TestWithParam<TodayCase> {};

TEST_P(GetTodayTest, TelevisionDayStartsAtFiveLocalTime)
{
    const TodayCase& c = GetParam();
    const ScopedZone zone(c.zone);
    // Comes after the zone, since Local converts the case's time with it.
    const FixedClock clock(Local(c.year, c.month, c.day, c.hour, c.minute, c.second));
    const std::time_t today = GetToday();
    EXPECT_EQ(today, DayOf(c.todayYear, c.todayMonth, c.todayDay));
    // A day value reads back as the local date at midnight in UTC terms.
    std::tm back{};
    // Read with gmtime_r because the case's zone is still in force: localtime_r would show 03:00
    // for a Moscow day value of 2024.
    gmtime_r(&today, &back);
    EXPECT_EQ(back.tm_hour, 0);
    EXPECT_EQ(back.tm_mday, c.todayDay);
}

// The switch days show why five hours can't simply be subtracted. On 31 March Berlin skips an
// hour, so 05:00 minus five elapsed hours is 23:00 on the 30th, yet the day is already the 31st.
// On 27 October an hour repeats, so 04:59 minus five hours is 00:59 on the 27th, yet the day is
// still the 26th.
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
    const ScopedZone zone("Europe/Berlin");
    // Day values ignore the switch: 30 March + 1 is 31 March + 1 is 1 April.
    EXPECT_EQ(AddDays(DayOf(2024, 3, 30), 2), DayOf(2024, 4, 1));
    // 2024 is a leap year, so the day before 1 March is the 29th.
    EXPECT_EQ(AddDays(DayOf(2024, 3, 1), -1), DayOf(2024, 2, 29));
    EXPECT_EQ(MakeDayValue(Local(2024, 3, 31, 12, 0)), DayOf(2024, 3, 31));
    // MakeDayValue takes the local calendar date with no five o'clock rule. 00:30 in Berlin is
    // 22:30 UTC on the 26th, and the result is still the 27th.
    EXPECT_EQ(MakeDayValue(Local(2024, 10, 27, 0, 30)), DayOf(2024, 10, 27));
}

TEST(TvDateTest, DaysBetween)
{
    constexpr std::time_t kHour = 3600;
    const std::time_t monday = DayOf(2024, 4, 1);
    struct Case {
        std::time_t from, to;
        long days;
    };
    // Going forward, a remainder of 13 whole hours or more counts as another day: 37 hours are 24
    // + 13 and give 2, while 36 are 24 + 12 and give 1. A start of 0 switches this off, so 37
    // hours from 0 give 1.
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
    // Weekdays count from 1 for Sunday, so a tm_wday needs one added before it is passed.
    EXPECT_EQ(GetWeekdayName(1), W("воскресенье"));
    EXPECT_EQ(GetWeekdayName(2), W("понедельник"));
    EXPECT_EQ(GetWeekdayName(7), W("суббота"));
    // Numbers out of range give an empty string on both sides, including 0, which a zero-based
    // caller would pass.
    for (const int outside : {0, 13, -1}) EXPECT_EQ(GetMonthName(outside), "") << outside;
    for (const int outside : {0, 8, -1}) EXPECT_EQ(GetWeekdayName(outside), "") << outside;
}

TEST(TvDateTest, DayTimeToSeconds)
{
    EXPECT_EQ(DayTimeToSeconds(90, 7, 30), 5400);
    // A time of 0 minutes means none is set, and the default hour and minute are used: 7:30 is
    // 27000 seconds. Any other time ignores the default, as 90 minutes do above.
    EXPECT_EQ(DayTimeToSeconds(0, 7, 30), 27000);
    EXPECT_EQ(DayTimeToSeconds(23 * 60 + 59, 7, 30), 86340);
}

TEST(TvDateTest, AnInstalledClockIsReadUntilAnEmptyOneBringsBackTheSystemClock)
{
    {
        const FixedClock clock(1000);
        EXPECT_EQ(CurrentTime(), 1000);
        // Replaces the clock inside the scope of the FixedClock. The end of that scope goes back
        // to the system clock, not to this one.
        SetClock([] { return std::time_t {2000}; });
        EXPECT_EQ(CurrentTime(), 2000);
    }
    // The system clock again: neither installed moment, and it does not run back.
    const std::time_t first = CurrentTime();
    EXPECT_NE(first, 1000);
    EXPECT_NE(first, 2000);
    EXPECT_GE(CurrentTime(), first);
}

TEST(TvDateTest, JobsReadTheClockWhileAnotherIsInstalled)
{
    // Installed before the thread starts, so the reader never meets the system time, which would
    // count as strange.
    const FixedClock clock(1000);
    std::atomic<bool> done {false};
    std::atomic<int> strange {0};
    std::thread reader([&] {
        while (!done) {
            // Read once into a local, so both comparisons judge the same reading even if the clock
            // is swapped between them.
            const std::time_t now = CurrentTime();
            if (now != 1000 && now != 2000)
                ++strange;
        }
    });
    for (int i = 0; i < 2000; ++i)
        SetClock([moment = std::time_t {i % 2 == 0 ? 2000 : 1000}] { return moment; });
    // Must be set before join, or the reader would loop forever. The count is final once join
    // returns.
    done = true;
    reader.join();
    EXPECT_EQ(strange, 0);
}

} // namespace
