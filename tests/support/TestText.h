#pragma once
// Test literals are written in UTF-8; the model works in Windows-1251.

#include <string>
#include <string_view>

#include "platform/text/Cp1251.h"

namespace kd::test {

// The Windows-1251 bytes of a UTF-8 literal.
inline std::string W(std::string_view utf8) { return Utf8ToCp1251(utf8); }

// The UTF-8 form of Windows-1251 bytes, for readable failure messages.
inline std::string U(std::string_view cp1251) { return Cp1251ToUtf8(cp1251); }

} // namespace kd::test
