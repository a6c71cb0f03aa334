/*
 * Checks ReadDecimal, which skips leading blanks, takes at most one sign and reads digits up to
 * the first other character. It has no way to report failure: text without digits gives 0, and
 * values out of range stop at the 32-bit limits.
 */
#include "platform/text/DecimalText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace kd {
namespace {

TEST(ReadDecimal, LeadingBlanksSignAndDigits) {
    EXPECT_EQ(ReadDecimal("42"), 42);
    EXPECT_EQ(ReadDecimal(" \t\n\v\f\r17"), 17);
    EXPECT_EQ(ReadDecimal("+5"), 5);
    EXPECT_EQ(ReadDecimal("-12"), -12);
    EXPECT_EQ(ReadDecimal("007"), 7);
}

TEST(ReadDecimal, StopsAtTheFirstOtherCharacter) {
    EXPECT_EQ(ReadDecimal("12abc"), 12);
    EXPECT_EQ(ReadDecimal("3 4"), 3);
    EXPECT_EQ(ReadDecimal("1.5"), 1);
}

TEST(ReadDecimal, NoDigitsGiveZero) {
    EXPECT_EQ(ReadDecimal(""), 0);
    EXPECT_EQ(ReadDecimal("   "), 0);
    EXPECT_EQ(ReadDecimal("-"), 0);
    // A digit must follow the sign directly; a second sign or a blank ends the reading.
    EXPECT_EQ(ReadDecimal("+-1"), 0);
    EXPECT_EQ(ReadDecimal("- 1"), 0);
    EXPECT_EQ(ReadDecimal("x1"), 0);
    // The no-break space is not a blank.
    EXPECT_EQ(ReadDecimal("\xA0" "1"), 0);
}

TEST(ReadDecimal, SaturatesAtThe32BitLimits) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(ReadDecimal("2147483647"), kMax);
    EXPECT_EQ(ReadDecimal("2147483648"), kMax);
    // Too large even for 64 bits, so a wider accumulator alone would not do.
    EXPECT_EQ(ReadDecimal("99999999999999999999999"), kMax);
    EXPECT_EQ(ReadDecimal("-2147483648"), kMin);
    EXPECT_EQ(ReadDecimal("-2147483649"), kMin);
    EXPECT_EQ(ReadDecimal("-99999999999999999999999"), kMin);
}

} // namespace
} // namespace kd
