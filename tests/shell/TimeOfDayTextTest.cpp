/*
 * Checks the conversion between "HH:MM" texts and minutes since midnight, in both directions.
 */
#include "shell/TimeOfDayText.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeOfDayTextTest, ParsesOnlyFiveCharacterTimesInRange)
{
    struct Case {
        const char* text;
        bool accepted;
        std::int32_t minutes;
    };
    // "09:05" is 9 * 60 + 5 = 545; "24:00" is the one time accepted for hour 24 here.
    const Case cases[] = {
        {"00:00", true, 0},    {"09:05", true, 545},  {"24:00", true, 1440}, {"23:59", true, 1439},
        {"9:00", false, 0},    {"09:0", false, 0},    {"09-00", false, 0},   {"25:00", false, 0},
        {"12:60", false, 0},   {"0a:00", false, 0},   {"12:0x", false, 0},   {"", false, 0},
        {"09:00 ", false, 0},
    };
    for (const Case& c : cases) {
        // A value no time can have: a refused text must leave it untouched.
        std::int32_t minutes = -7;
        EXPECT_EQ(ParseTimeOfDay(c.text, minutes), c.accepted) << c.text;
        EXPECT_EQ(minutes, c.accepted ? c.minutes : -7) << c.text;
    }
}

TEST(TimeOfDayTextTest, FormatsHoursAndMinutesWithItsOwnTextForZero)
{
    // The second argument is returned for zero, so a finish can read "24:00" and a start "00:00".
    EXPECT_EQ(FormatTimeOfDay(0, "24:00"), "24:00");
    EXPECT_EQ(FormatTimeOfDay(0, "00:00"), "00:00");
    EXPECT_EQ(FormatTimeOfDay(545, "00:00"), "09:05");
    EXPECT_EQ(FormatTimeOfDay(1440, "00:00"), "24:00");
}

} // namespace
