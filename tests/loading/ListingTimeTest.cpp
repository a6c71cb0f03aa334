// The listing time of calendar fields: the same value as the C library's
// UTC conversion on every date the database holds, nothing outside them.
#include "loading/ListingTime.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// Gives the reference value. The tm structure counts years from 1900 and months from 0, and timegm
// reads the fields as UTC whatever zone the process runs in.
std::time_t LibraryUtc(int year, int month, int day, int hour, int minute)
{
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    return timegm(&fields);
}

TEST(ListingTimeTest, EveryDateFrom1970To2037IsTheLibrarysUtcTime)
{
    for (int year = 1970; year <= 2037; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= DaysInMonth(year, month); ++day) {
                // The time of day varies with the date but stays in range: 1 January 1970 gives
                // hour 1971 % 24 = 3 and minute 8.
                const int hour = (year + day) % 24;
                const int minute = (month * 7 + day) % 60;
                const auto made = MakeListingTime(year, month, day, hour, minute);
                // This has to stop the test on failure, because the next line dereferences the
                // optional.
                ASSERT_TRUE(made.has_value()) << year << '-' << month << '-' << day;
                ASSERT_EQ(*made, LibraryUtc(year, month, day, hour, minute)) << year << '-' << month << '-' << day;
            }
        }
    }
}

TEST(ListingTimeTest, FieldsOutsideTheDatabasesTimesGiveNothing)
{
    struct Case {
        int year, month, day, hour, minute;
    };
    // The first two rows are the nearest moments outside 1970 to 2037; the others break the day,
    // month, hour or minute.
    const Case cases[] = {
        {1969, 12, 31, 23, 59}, {2038, 1, 1, 0, 0}, {2023, 2, 29, 0, 0},
        {2024, 4, 31, 0, 0},    {2024, 0, 1, 0, 0}, {2024, 13, 1, 0, 0}, {2024, 1, 0, 0, 0},
        {2024, 1, 1, 24, 0},    {2024, 1, 1, 0, 60}, {2024, 1, 1, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(MakeListingTime(c.year, c.month, c.day, c.hour, c.minute).has_value())
            << c.year << '-' << c.month << '-' << c.day << ' ' << c.hour << ':' << c.minute;
    // The leap day is accepted in 2024, so the refusal of 29 February 2023 above comes from the
    // year.
    EXPECT_TRUE(MakeListingTime(2024, 2, 29, 23, 59).has_value());
}

} // namespace
