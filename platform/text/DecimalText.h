#pragma once
// Decimal numbers in texts, read as the C library's atol reads them on a
// 32-bit long: leading blanks, a sign, the digits that follow; no digits give
// 0, and a number beyond 32 bits stops at the nearest 32-bit limit.

#include <cstdint>
#include <string_view>

namespace kd {

std::int32_t ReadDecimal(std::string_view text);

// The value of a hex digit (either letter case), or -1.
int HexDigitValue(char c);

} // namespace kd
