/*
 * Checks the colour pairs of a bevel, one ring per unit of depth, where a negative depth swaps the
 * two colours of the first ring.
 */
#include "options/logic/ColorBevel.h"

#include <gtest/gtest.h>

namespace {

using Ring = ColorBevel::Ring;

TEST(ColorBevelTest, RingsFadeInwardsAndASunkenBevelEndsInANearBlackEdge)
{
    // Depth -2 is no plain mirror of 2: its last ring holds 0x010101 where 2 has 0xDFDFDF.
    const std::pair<int, std::vector<Ring>> cases[] = {
        {0, {}},
        {1, {{0xFFFFFF, 0x808080}}},
        {-1, {{0x808080, 0xFFFFFF}}},
        {2, {{0xFFFFFF, 0x7F7F7F}, {0xDFDFDF, 0x555555}}},
        {-2, {{0x7F7F7F, 0xFFFFFF}, {0x555555, 0x010101}}},
        {3, {{0xFFFFFF, 0x7F7F7F}, {0xDFDFDF, 0x555555}, {0xD5D5D5, 0x3F3F3F}}},
    };
    for (const auto& [depth, rings] : cases)
        EXPECT_EQ(ColorBevel::Rings(depth), rings) << depth;
}

} // namespace
