/*
 * Joins two lines into one indented UTF-8 text and keeps its bold range, clamped to the text's
 * length in characters.
 */
#include "dialogs/logic/BannerText.h"

#include <algorithm>

namespace {

// Characters, not bytes: the windows count positions by character.
int CharacterCount(std::string_view utf8)
{
    return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

} // namespace

BannerText::BannerText(const BannerHeader& header) : BannerText(header.title, header.question, 4, header.boldEnd) {}

BannerText::BannerText(std::string_view first, std::string_view second, int boldStart, int boldEnd)
{
    text_.reserve(first.size() + second.size() + 16);
    text_.append("\n    ").append(first).append("\n          ").append(second);
    const int length = CharacterCount(text_);
    // The start is clamped first because it is the lower bound for the end: 30 to 10 in a text of
    // 40 characters becomes 30 to 30, an empty range rather than a reversed one.
    boldStart_ = std::clamp(boldStart, 0, length);
    boldEnd_ = std::clamp(boldEnd, boldStart_, length);
}
