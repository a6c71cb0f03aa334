// Where a tab strip's tabs stand, which one a click hits, and how far the
// strip scrolls to show a tab when they do not all fit.

#include <gtest/gtest.h>

#include "ui/logic/TabStripLayout.h"

namespace {

TEST(TabStripLayoutTest, TabsStandSideBySideAndAreHitWhereTheyAre)
{
    // Tabs of 40, 60 and 20 pixels with 10 on either side: 60, 80, 40 wide.
    const TabStripLayout layout({40, 60, 20}, 300, 10, 16);
    EXPECT_FALSE(layout.NeedsButtons());
    EXPECT_EQ(layout.GetTab(1).left, 60);
    EXPECT_EQ(layout.GetTab(2).width, 40);
    struct Case {
        int x;
        int tab;
    };
    for (const Case& c : {Case {0, 0}, Case {59, 0}, Case {60, 1}, Case {179, 2}, Case {180, -1}, Case {-1, -1}})
        EXPECT_EQ(layout.HitTest(c.x), c.tab) << c.x;
    EXPECT_EQ(layout.HitButton(250), 0);
}

TEST(TabStripLayoutTest, TabsThatDoNotFitScrollBehindTheButtons)
{
    // Five tabs of 80 in 232 pixels: 200 for tabs, two buttons of 16.
    TabStripLayout layout({60, 60, 60, 60, 60}, 232, 10, 16);
    ASSERT_TRUE(layout.NeedsButtons());
    EXPECT_EQ(layout.GetTabArea(), 200);
    EXPECT_EQ(layout.HitTest(210), -1);
    EXPECT_EQ(layout.HitButton(210), -1);
    EXPECT_EQ(layout.HitButton(220), 1);

    layout.EnsureShown(3); // ends at 320: three tabs on
    EXPECT_EQ(layout.GetFirstShown(), 2);
    EXPECT_EQ(layout.GetTab(3).left, 80);
    EXPECT_EQ(layout.HitTest(90), 3);
    EXPECT_FALSE(layout.GetTab(1).shown);
    layout.EnsureShown(1);
    EXPECT_EQ(layout.GetFirstShown(), 1);
    layout.SetFirstShown(9);
    EXPECT_EQ(layout.GetFirstShown(), 4);
}

} // namespace
