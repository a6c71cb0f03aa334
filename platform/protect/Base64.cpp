/*
 * Turns bytes into padded text three at a time, and text back into bytes four characters at a
 * time. Decode first undoes the groups and then runs Encode over the result, so a text is accepted
 * only in the form Encode gives it.
 */
#include "platform/protect/Base64.h"

namespace kd {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DigitValue(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes)
{
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t left = bytes.size() - at;
        // Missing bytes count as zero bits. The single byte 0x4D makes 0x4D0000, whose first
        // digits 19 and 16 give "TQ"; the two absent bytes become "==".
        const std::uint32_t group = (std::uint32_t{bytes[at]} << 16)
                                    | (left > 1 ? std::uint32_t{bytes[at + 1]} << 8 : 0)
                                    | (left > 2 ? std::uint32_t{bytes[at + 2]} : 0);
        text += kAlphabet[(group >> 18) & 0x3F];
        text += kAlphabet[(group >> 12) & 0x3F];
        text += left > 1 ? kAlphabet[(group >> 6) & 0x3F] : '=';
        text += left > 2 ? kAlphabet[group & 0x3F] : '=';
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text)
{
    // Empty text passes and decodes to no bytes, which is a result and not nullopt.
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t at = 0; at < text.size(); at += 4) {
        const bool last = at + 4 == text.size();
        // Only the last group may be padded: "TQ==" counts 2 and "TWE=" counts 1. An "=" in
        // another place reaches DigitValue and is refused.
        const std::size_t padding = last ? (text[at + 3] == '=') + (text[at + 2] == '=' && text[at + 3] == '=') : 0;
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const int digit = i < 4 - padding ? DigitValue(text[at + i]) : 0;
            if (digit < 0)
                return std::nullopt;
            group = (group << 6) | static_cast<std::uint32_t>(digit);
        }
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (padding < 2)
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        if (padding < 1)
            bytes.push_back(static_cast<std::uint8_t>(group));
    }
    // Bits below the last whole byte must be zero, or two texts would give
    // the same bytes.
    if (Encode(bytes) != text)
        return std::nullopt;
    return bytes;
}

} // namespace kd
