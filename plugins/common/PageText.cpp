/*
 * Text helpers for the pages of review sites: decoding Latin-1 lines, tidying blanks, building
 * TAB-joined lists, copying for the program and encoding query text. Latin1ToAnsi first writes
 * UTF-8 bytes, taking references through ReferenceValue and AppendValue, and converts the whole
 * line at the end. FormEncode and PercentEncode share Encode and differ in how a blank is written.
 */
#include "plugins/common/PageText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/text/Cp1251.h"
#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"

namespace kd::plugin {

namespace {

bool IsDecimal(char c) { return c >= '0' && c <= '9'; }

// The number of a reference's digits, or -1 when it is not one.
long ReferenceValue(std::string_view digits)
{
    // Latin1ToAnsi passes at most four characters, the "x" included, so the value stays within
    // 9999 and cannot overflow. "xE9" gives 14 * 16 + 9 = 233.
    long value = 0;
    if (digits.size() >= 2 && (digits[0] == 'x' || digits[0] == 'X')) {
        for (const char c : digits.substr(1)) {
            if (HexDigitValue(c) < 0)
                return -1;
            value = value * 16 + HexDigitValue(c);
        }
    } else {
        for (const char c : digits) {
            if (!IsDecimal(c))
                return -1;
            value = value * 10 + (c - '0');
        }
    }
    return value > 0 ? value : -1;
}

void AppendValue(std::string& bytes, unsigned long value)
{
    // Letters 192..255 are two bytes in UTF-8, C3 and the value less 64: 233 becomes C3 A9.
    if (value >= 192) {
        bytes += static_cast<char>(0xC3);
        bytes += static_cast<char>((value - 64) & 0xFF);
    } else {
        bytes += static_cast<char>(value & 0xFF);
    }
}

std::string Encode(std::string_view text, const char* blank)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // Unsigned, so that bytes above 127 do not give a negative index into kHex; 0xCF is
        // written "%CF".
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || c == '-'
            || c == '_' || c == '.' || c == '~') {
            out += c;
        } else if (c == ' ') {
            out += blank;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

} // namespace

std::string T(std::string_view utf8) { return Utf8ToCp1251(utf8); }

std::string Latin1ToAnsi(std::string_view line)
{
    std::string bytes;
    bytes.reserve(line.size() * 2 + 2);
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '&' && i + 1 < line.size() && line[i + 1] == '#') {
            const std::size_t semicolon = line.find(';', i + 2);
            if (semicolon != std::string_view::npos && semicolon - (i + 2) >= 1 && semicolon - (i + 2) <= 4) {
                const long value = ReferenceValue(line.substr(i + 2, semicolon - (i + 2)));
                if (value > 0) {
                    AppendValue(bytes, static_cast<unsigned long>(value));
                    i = semicolon;
                    continue;
                }
            }
        }
        AppendValue(bytes, static_cast<unsigned char>(line[i]));
    }
    return Utf8ToCp1251(bytes);
}

std::string CleanText(std::string_view text)
{
    std::string clean(text);
    Replace(clean, "&nbsp;", " ");
    // Done before the trim, so that line ends and tabs at either end go too.
    for (const char blank : {'\n', '\b', '\t', '\v', '\f', '\r'})
        Replace(clean, blank, ' ');
    Trim(clean, " ");
    // One pass can leave new pairs, as four blanks become two, so it repeats until nothing is
    // replaced.
    while (Replace(clean, "  ", " ") > 0) {
    }
    return clean;
}

void ReplaceNoCase(std::string& text, std::string_view lowerMarker, std::string_view replacement)
{
    // An empty marker would be found at the same place for ever.
    if (lowerMarker.empty())
        return;
    // The search runs on the lower-case copy and the text is taken from the original at the same
    // positions, which needs ToLower to keep the length, one byte a character.
    const std::string lower = ToLower(text);
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = lower.find(lowerMarker); at != std::string::npos; at = lower.find(lowerMarker, from)) {
        out.append(text, from, at - from);
        out += replacement;
        from = at + lowerMarker.size();
    }
    out.append(text, from, std::string::npos);
    text = std::move(out);
}

char* MallocCopy(std::string_view text)
{
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr) {
        std::memcpy(copy, text.data(), text.size());
        copy[text.size()] = '\0';
    }
    return copy;
}

void AppendListItem(std::string& list, std::string_view item)
{
    if (Trimmed(item).empty())
        return;
    if (!list.empty())
        list += '\t';
    const std::size_t start = list.size();
    list += item;
    // Only the new item is searched, since the TABs before it separate the list.
    std::replace(list.begin() + static_cast<std::ptrdiff_t>(start), list.end(), '\t', ' ');
}

std::string FormEncode(std::string_view text) { return Encode(text, "+"); }

std::string PercentEncode(std::string_view text) { return Encode(text, "%20"); }

} // namespace kd::plugin
