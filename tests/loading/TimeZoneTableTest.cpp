// The built-in zone table, zone texts and daylight-saving switches.
#include "loading/TimeZoneTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/core/DatabaseFixture.h"

namespace {

using kd::test::DayOf;

int RowOf(const char* name)
{
    int row = -2;
    long offset = -1;
    EXPECT_TRUE(ParseTimeZone(name, row, offset)) << name;
    EXPECT_EQ(offset, 0) << name;
    return row;
}

} // namespace

TEST(TimeZoneTableTest, RowsStandInTheirFixedOrderWithSaneRules)
{
    const auto& rows = TimeZoneRows();
    // The row index is what ParseTimeZone hands on: a few anchors of the
    // order.
    EXPECT_EQ(rows.front().name, "GMT");
    EXPECT_EQ(rows[6].name, "MSK");
    EXPECT_EQ(rows[16].name, "R11");
    EXPECT_EQ(rows[71].name, "UTC");
    EXPECT_EQ(rows[76].name, "CET");
    EXPECT_EQ(rows.back().name, "KIL");
    std::set<std::string> names;
    for (const TimeZoneRow& row : rows) {
        EXPECT_TRUE(names.insert(std::string(row.name)).second) << row.name;
        EXPECT_LE(std::abs(row.standardOffset), 14 * 60) << row.name;
        for (const TimeZoneRule& rule : {row.standardRule, row.daylightRule}) {
            EXPECT_TRUE(rule.month >= 0 && rule.month <= 12) << row.name;
            EXPECT_TRUE(rule.weekday >= 0 && rule.weekday <= 7) << row.name;
            EXPECT_TRUE(rule.week >= 0 && rule.week <= 5) << row.name;
            EXPECT_TRUE(rule.day >= 0 && rule.day <= 31) << row.name;
        }
        // A zone that saves daylight switches both ways (or, as Brisbane's
        // row, never).
        if (row.daylightDelta != 0) {
            EXPECT_EQ(row.daylightRule.month == 0, row.standardRule.month == 0) << row.name;
        }
    }
    // The Russian regions run from UTC+2 to UTC+12 in hours.
    for (int i = 0; i < 11; ++i) {
        const TimeZoneRow& row = rows[static_cast<std::size_t>(RowOf(("R" + std::string(i < 9 ? "0" : "") +
                                                                      std::to_string(i + 1)).c_str()))];
        EXPECT_EQ(row.standardOffset, 120 + 60 * i) << row.name;
        EXPECT_EQ(row.daylightDelta, 60) << row.name;
    }
}

TEST(TimeZoneTableTest, ParsesRowKeysAndNumericOffsets)
{
    struct Case {
        const char* text;
        bool understood;
        int row;
        long offset;
    };
    const Case cases[] = {
        {"MSK", true, 6, 0},
        {"msk", true, 6, 0},
        {"Neva", true, 7, 0},
        {"GMT-11", true, 17, 0},
        {"+03 30", true, -1, 12600},
        {"+03:30", true, -1, 12600},
        {"-03 30", true, -1, -12600},
        {"+00 00", true, -1, 0},
        {"-05:00", true, -1, -18000},
        // The sign belongs to the whole offset.
        {"-00:30", true, -1, -1800},
        {"+00:45", true, -1, 2700},
        {"+0300", false, 0, 0},   // the minutes would be "0"
        {"+00 0x", false, 0, 0},  // minutes that read 0 without being "00"
        {"abc 00", false, 0, 0},  // hours that read 0 without being "+00"
        {"+03", false, 0, 0},
        {"+24:00", false, 0, 0},
        {"+03:60", false, 0, 0},
        {"Moscow", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        int row = -2;
        long offset = 99;
        ASSERT_EQ(ParseTimeZone(c.text, row, offset), c.understood) << c.text;
        if (!c.understood)
            continue;
        EXPECT_EQ(row, c.row) << c.text;
        EXPECT_EQ(offset, c.offset) << c.text;
    }
}

TEST(TimeZoneTableTest, FindsTheDayOfASwitch)
{
    struct Case {
        std::time_t inMonth;
        TimeZoneRule rule;
        int day;
    };
    const Case cases[] = {
        {DayOf(2010, 3, 1), {3, 0, 1, 5, 2, 0}, 28},    // last Sunday of March
        {DayOf(2010, 10, 17), {10, 0, 1, 5, 1, 0}, 31}, // last Sunday of October
        {DayOf(2009, 3, 31), {3, 0, 1, 5, 2, 0}, 29},   // any day of the month will do
        {DayOf(2010, 4, 30), {4, 0, 1, 1, 2, 0}, 4},    // first Sunday of April
        {DayOf(2010, 3, 1), {3, 0, 7, 2, 23, 0}, 13},   // second Saturday
        {DayOf(2010, 4, 1), {4, 6, 1, 1, 1, 0}, 11},    // first Sunday on or after the 6th
        {DayOf(2010, 4, 1), {4, 1, 0, 0, 2, 0}, 1},     // a fixed date
        {DayOf(2010, 4, 1), {4, 0, 1, 0, 2, 0}, -1},    // no week: no switch
        {DayOf(2015, 2, 1), {2, 0, 1, 5, 0, 0}, 22},    // a February of four weeks
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetTransitionDay(c.inMonth, c.rule), c.day) << kd::test::At(c.inMonth, 0, 0);
}

TEST(TimeZoneTableTest, OffsetsFollowTheRowsRulesWhateverTheComputersZone)
{
    struct Case {
        const char* zone;
        std::time_t day;
        int hour;
        int minute;
        long offset;
    };
    const Case cases[] = {
        {"MSK", DayOf(2010, 7, 15), 12, 0, 14400},
        {"MSK", DayOf(2010, 1, 15), 12, 0, 10800},
        // The last Sunday of March switches at 02:00.
        {"MSK", DayOf(2010, 3, 28), 1, 59, 10800},
        {"MSK", DayOf(2010, 3, 28), 2, 0, 10800},
        {"MSK", DayOf(2010, 3, 28), 2, 1, 14400},
        {"MSK", DayOf(2010, 3, 27), 23, 0, 10800},
        // The last Sunday of October switches back at 01:00.
        {"MSK", DayOf(2010, 10, 31), 0, 59, 14400},
        {"MSK", DayOf(2010, 10, 31), 1, 0, 10800},
        {"MSK", DayOf(2010, 10, 30), 23, 0, 14400},
        {"EET", DayOf(2010, 3, 28), 2, 30, 7200},
        {"EET", DayOf(2010, 3, 28), 3, 30, 10800},
        {"EST", DayOf(2006, 4, 2), 3, 0, -14400},
        {"EST", DayOf(2006, 4, 1), 3, 0, -18000},
        // Southern summers span the new year.
        {"CHL", DayOf(2010, 1, 15), 12, 0, -10800},
        {"CHL", DayOf(2010, 7, 15), 12, 0, -14400},
        {"AUE", DayOf(2010, 12, 1), 12, 0, 39600},
        {"AUE", DayOf(2010, 6, 1), 12, 0, 36000},
        {"SYR", DayOf(2010, 4, 1), 2, 1, 10800},
        {"SYR", DayOf(2010, 3, 31), 23, 0, 7200},
        {"AUQ", DayOf(2010, 1, 15), 12, 0, 36000},
        {"NWF", DayOf(2010, 7, 15), 12, 0, -12600},
        {"GMT", DayOf(2010, 7, 15), 12, 0, 0},
    };
    for (const char* computer : {"Europe/Moscow", "America/New_York"}) {
        const kd::test::ScopedZone zone(computer);
        for (const Case& c : cases)
            EXPECT_EQ(GetZoneOffset(RowOf(c.zone), c.day, c.hour, c.minute), c.offset)
                << computer << ' ' << c.zone << ' ' << c.hour << ':' << c.minute;
    }
    EXPECT_EQ(GetZoneOffset(-1, DayOf(2010, 7, 15), 12, 0), 0);
    EXPECT_EQ(GetZoneOffset(135, DayOf(2010, 7, 15), 12, 0), 0);
}
