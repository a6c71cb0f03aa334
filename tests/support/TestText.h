#pragma once
// Test literals are written in UTF-8; the model works in Windows-1251.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Cp1251.h"

namespace kd::test {

// The Windows-1251 bytes of a UTF-8 literal.
inline std::string W(std::string_view utf8) { return Utf8ToCp1251(utf8); }

// The Windows-1251 bytes of each UTF-8 literal.
inline std::vector<std::string> Ws(std::initializer_list<const char*> utf8)
{
    std::vector<std::string> converted;
    for (const char* line : utf8)
        converted.push_back(Utf8ToCp1251(line));
    return converted;
}

// The same for every text of a list.
inline std::vector<std::string> Ws(const std::vector<std::string>& utf8)
{
    std::vector<std::string> texts;
    for (const std::string& text : utf8)
        texts.push_back(W(text));
    return texts;
}

// The UTF-8 form of Windows-1251 bytes, for readable failure messages.
inline std::string U(std::string_view cp1251) { return Cp1251ToUtf8(cp1251); }

// The UTF-8 form of each text of a list.
inline std::vector<std::string> Us(const std::vector<std::string>& cp1251)
{
    std::vector<std::string> texts;
    for (const std::string& text : cp1251)
        texts.push_back(U(text));
    return texts;
}

} // namespace kd::test
