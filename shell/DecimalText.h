#pragma once
// Decimal numbers in settings texts, read as the C library's atol reads them:
// leading blanks, a sign, the digits that follow; no digits give 0, and a
// number beyond 32 bits stops at the nearest 32-bit limit.

#include <cstdint>
#include <string_view>

std::int32_t ReadDecimal(std::string_view text);
