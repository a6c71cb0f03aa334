/*
 * Checks how an offset in minutes is written; the sign needs its own handling, since -30 / 60 is 0
 * in integers and would lose the minus of -0:30.
 */
#include "dialogs/logic/OffsetText.h"

#include <gtest/gtest.h>

namespace {

TEST(OffsetTextTest, SignOfTheMinutesHoursAndTwoDigitMinutes)
{
    struct Case {
        std::int32_t minutes;
        const char* text;
    };
    const Case cases[] = {
        {0, "+0:00"}, {90, "+1:30"}, {-30, "-0:30"}, {-90, "-1:30"}, {125, "+2:05"}, {-1, "-0:01"}, {1440, "+24:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OffsetText::Format(c.minutes), c.text) << c.minutes;
    EXPECT_EQ(OffsetText::ItemText("NTV", -30), "NTV [-0:30]");
}

} // namespace
