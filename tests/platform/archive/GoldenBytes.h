#pragma once
// Expected archive bytes written by hand as text: pairs of hex digits, blanks
// and '|' between them for readability, and 'quoted' ASCII for class names.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kd::test {

inline std::vector<std::uint8_t> Hex(std::string_view text)
{
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        throw std::invalid_argument("bad hex digit in golden bytes");
    };
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == ' ' || c == '|' || c == '\n') {
            ++i;
        } else if (c == '\'') {
            const std::size_t end = text.find('\'', i + 1);
            if (end == std::string_view::npos)
                throw std::invalid_argument("unclosed quote in golden bytes");
            bytes.insert(bytes.end(), text.begin() + i + 1, text.begin() + end);
            i = end + 1;
        } else {
            if (i + 1 >= text.size())
                throw std::invalid_argument("odd hex digits in golden bytes");
            bytes.push_back(static_cast<std::uint8_t>(digit(c) * 16 + digit(text[i + 1])));
            i += 2;
        }
    }
    return bytes;
}

inline std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a,
                                           const std::vector<std::uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace kd::test
