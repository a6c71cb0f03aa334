/*
 * Checks the filter that keeps a progress display from being redrawn for each small change: a
 * position is shown when its whole number of fifties differs from that of the last one shown.
 */
#include "dialogs/logic/ProgressStep.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgressStepTest, ShowsAPositionOnlyWhenItEntersAnotherStepOfFifty)
{
    struct Case {
        int permille;
        bool shown;
        int last;
    };
    // One run as the work reports it.
    const Case run[] = {
        {0, false, -1},   // -1 / 50 and 0 / 50 are both 0
        {49, false, -1},  //
        {50, true, 50},   // the first step
        {100, true, 100}, //
        {120, false, 100},
        {149, false, 100},
        {150, true, 150},
        {999, true, 999},
        {1000, true, 1000},
        {1000, false, 1000},
        {0, true, 0}, // a new pass starting over
    };
    // One object serves all the cases, so their order matters: 149 is not shown because 149 / 50
    // and 100 / 50 are both 2.
    ProgressStep step;
    for (const Case& c : run) {
        EXPECT_EQ(step.Advance(c.permille), c.shown) << c.permille;
        EXPECT_EQ(step.GetLast(), c.last) << c.permille;
    }
}

TEST(ProgressStepTest, AFullRunTouchesTheWindowTwentyTimes)
{
    ProgressStep step;
    int shown = 0;
    for (int permille = 0; permille <= 1000; ++permille)
        shown += step.Advance(permille) ? 1 : 0;
    // The shown positions are 50, 100 and so on up to 1000, and 1000 / 50 = 20.
    EXPECT_EQ(shown, 20);
}

} // namespace
