/*
 * Checks how WizardNavigation turns a position, a direction and a page's answer into the next
 * position, and how a page that will not show is skipped.
 */
#include "options/logic/WizardNavigation.h"

#include <gtest/gtest.h>

namespace {

using Direction = WizardNavigation::Direction;

TEST(WizardNavigationTest, AnAnswerGoesToTheNeighbourStaysOrJumpsToThePageOfThatNumber)
{
    // These are page numbers, while positions run from 0 to 3. An answer names a number but the
    // result is a position, so 230 gives 3.
    const WizardNavigation navigation({228, 229, 221, 230});
    struct Case {
        std::size_t current;
        Direction direction;
        int answer;
        std::optional<std::size_t> target;
    };
    // Answer 0 asks for the neighbour in the given direction, -1 for staying, and the larger
    // values are looked up among the page numbers. An empty target stands both for staying and for
    // having nowhere to go.
    const Case cases[] = {
        {0, Direction::Next, 0, 1},
        {2, Direction::Back, 0, 1},
        {1, Direction::Next, -1, std::nullopt},
        {0, Direction::Next, 230, 3},          // jumps over pages
        {3, Direction::Back, 228, 0},          // and back to the first
        {1, Direction::Next, 229, 1},          // to itself
        {1, Direction::Next, 999, std::nullopt}, // no such page
        {3, Direction::Next, 0, std::nullopt},   // no page after the last
        {0, Direction::Back, 0, std::nullopt},   // none before the first
        {7, Direction::Next, 0, std::nullopt},   // no such current page
    };
    for (const Case& c : cases)
        EXPECT_EQ(navigation.Target(c.current, c.direction, c.answer), c.target)
            << c.current << " " << static_cast<int>(c.direction) << " " << c.answer;
}

TEST(WizardNavigationTest, APageThatWillNotShowIsPassedOverInTheSameDirection)
{
    const WizardNavigation navigation({1, 2, 3});
    EXPECT_EQ(navigation.Beyond(1, Direction::Next), 2u);
    EXPECT_EQ(navigation.Beyond(1, Direction::Back), 0u);
    EXPECT_EQ(navigation.Beyond(2, Direction::Next), std::nullopt);
    EXPECT_EQ(navigation.Beyond(0, Direction::Back), std::nullopt);
}

} // namespace
