/*
 * Writes a filter's list as a sign and joined values, and reads it back. Format pairs with Parse
 * for numbers and FormatTexts with ParseTexts for patterns, whose escaping SplitTexts undoes. The
 * parsers take off the first character and leave the rest to the splitters, which expect text
 * without a sign.
 */
#include "views/logic/SignedListText.h"

#include "platform/text/DecimalText.h"

namespace {

constexpr char kPatternSeparator = ';';
constexpr char kEscape = '\\';

} // namespace

std::string SignedListText::Format(bool include, std::span<const std::int32_t> values)
{
    std::string text(1, include ? '+' : '-');
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}

std::string SignedListText::FormatTexts(bool include, std::span<const std::string> values)
{
    std::string text(1, include ? '+' : '-');
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += kPatternSeparator;
        for (const char c : values[i]) {
            // The backslash is escaped too, else a pattern ending in one would swallow the
            // separator after it.
            if (c == kPatternSeparator || c == kEscape)
                text += kEscape;
            text += c;
        }
    }
    return text;
}

std::optional<SignedListText::Numbers> SignedListText::Parse(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    // A bare sign leaves nothing to split and gives an empty list, which is a different answer
    // from nullopt.
    return Numbers {text.front() == '+', SplitNumbers(text.substr(1))};
}

std::optional<SignedListText::Texts> SignedListText::ParseTexts(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    return Texts {text.front() == '+', SplitTexts(text.substr(1))};
}

std::vector<std::int32_t> SignedListText::SplitNumbers(std::string_view text, char separator)
{
    std::vector<std::int32_t> pieces;
    std::size_t start = 0;
    // A separator closes its piece even when the piece is empty: "1,,2" gives 1, 0, 2, while
    // "1,2," gives just 1, 2.
    for (std::size_t end; (end = text.find(separator, start)) != std::string_view::npos; start = end + 1)
        pieces.push_back(kd::ReadDecimal(text.substr(start, end - start)));
    if (start < text.size())
        pieces.push_back(kd::ReadDecimal(text.substr(start)));
    return pieces;
}

std::vector<std::string> SignedListText::SplitTexts(std::string_view text)
{
    std::vector<std::string> pieces;
    std::string piece;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == kEscape && i + 1 < text.size()) {
            // The index moves past the escaped character, so it is not tested as a separator:
            // a\;b;c gives "a;b" and "c".
            piece += text[++i];
        } else if (c == kPatternSeparator) {
            pieces.push_back(std::move(piece));
            // A moved-from string has an unspecified value, so it is emptied before it collects
            // the next piece.
            piece.clear();
        } else {
            piece += c;
        }
    }
    // Only a trailing separator leaves an empty last piece, which is dropped.
    if (!piece.empty())
        pieces.push_back(std::move(piece));
    return pieces;
}
