/*
 * Reads numbers by hand, digit by digit: ReadDecimal accumulates in 64 bits and narrows only at
 * the return.
 */
#include "platform/text/DecimalText.h"

#include <limits>

#include "platform/text/StringOps.h"

namespace kd {

std::int32_t ReadDecimal(std::string_view text)
{
    std::size_t pos = text.find_first_not_of(kBlanks);
    if (pos == std::string_view::npos)
        return 0;
    bool negative = false;
    if (text[pos] == '+' || text[pos] == '-')
        negative = text[pos++] == '-';
    // One above the largest int32, the magnitude of the smallest: "-2147483648" negates exactly,
    // while a positive number that reaches it returns 2147483647.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t number = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        number = number * 10 + (text[pos] - '0');
        // Clamping at every digit keeps the next multiplication by ten within 64 bits, however
        // long the text.
        if (number > kLimit)
            number = kLimit; // saturate; more digits change nothing
    }
    if (negative)
        return static_cast<std::int32_t>(-number);
    return static_cast<std::int32_t>(number >= kLimit ? kLimit - 1 : number);
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace kd
