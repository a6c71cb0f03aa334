/*
 * Feeds flag sets to WizardButtons and compares its answers on Back, Next and Finish with a table.
 */
#include "options/logic/WizardButtons.h"

#include <gtest/gtest.h>

namespace {

TEST(WizardButtonsTest, FinishTakesThePlaceOfNextInEverySet)
{
    struct Case {
        unsigned set;
        bool back;
        bool nextShown;
        bool nextEnabled;
        bool finish;
        bool finishEnabled;
    };
    // Flag 1 enables Back and flag 2 enables Next; 4 or 8 puts Finish where Next was, and only 4
    // lets it be pressed. Set 6 (4 + 2) shows which wins: Next is hidden and disabled although its
    // flag is set. Set 9 (8 + 1) keeps Back but leaves Finish disabled.
    const Case cases[] = {
        {0, false, true, false, false, false}, // Next stays in its place, disabled
        {1, true, true, false, false, false},  {2, false, true, true, false, false},
        {3, true, true, true, false, false},   {4, false, false, false, true, true},
        {5, true, false, false, true, true},   {6, false, false, false, true, true},
        {7, true, false, false, true, true},
        {8 | 1, true, false, false, true, false}, // Finish shown before it may be pressed
        {8 | 4, false, false, false, true, true}, {16 | 2, false, true, true, false, false}, // unknown flags count for nothing
    };
    for (const Case& c : cases) {
        const WizardButtons buttons(c.set);
        EXPECT_EQ(buttons.IsBackEnabled(), c.back) << c.set;
        EXPECT_EQ(buttons.IsNextShown(), c.nextShown) << c.set;
        EXPECT_EQ(buttons.IsNextEnabled(), c.nextEnabled) << c.set;
        EXPECT_EQ(buttons.IsFinishShown(), c.finish) << c.set;
        EXPECT_EQ(buttons.IsFinishEnabled(), c.finishEnabled) << c.set;
    }
}

} // namespace
