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
    };
    const Case cases[] = {
        {0, false, true, false, false}, // Next stays in its place, disabled
        {1, true, true, false, false},  {2, false, true, true, false}, {3, true, true, true, false},
        {4, false, false, false, true}, {5, true, false, false, true}, {6, false, false, false, true},
        {7, true, false, false, true},  {8 | 2, false, true, true, false}, // unknown flags count for nothing
    };
    for (const Case& c : cases) {
        const WizardButtons buttons(c.set);
        EXPECT_EQ(buttons.IsBackEnabled(), c.back) << c.set;
        EXPECT_EQ(buttons.IsNextShown(), c.nextShown) << c.set;
        EXPECT_EQ(buttons.IsNextEnabled(), c.nextEnabled) << c.set;
        EXPECT_EQ(buttons.IsFinishShown(), c.finish) << c.set;
    }
}

} // namespace
