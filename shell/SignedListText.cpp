/*
 * Writes and reads lists that begin with a sign, "+" for include and "-" for exclude. Writing puts
 * "," between numbers and ";" between texts. Reading takes the sign off and leaves the rest to
 * Split, which differs for numbers and texts only in how it converts a piece.
 */
#include "shell/SignedListText.h"

#include "platform/text/DecimalText.h"

namespace {

// A separator ends a piece: with ",", the text "1,,2" gives three pieces, the middle one empty,
// but "1,2," gives two, as nothing is added after a final separator.
template <typename Piece, typename Convert>
std::vector<Piece> Split(std::string_view text, char separator, Convert convert)
{
    std::vector<Piece> pieces;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string_view::npos; start = end + 1)
        pieces.push_back(convert(text.substr(start, end - start)));
    if (start < text.size())
        pieces.push_back(convert(text.substr(start)));
    return pieces;
}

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
            text += ';';
        text += values[i];
    }
    return text;
}

std::optional<SignedListText::Numbers> SignedListText::Parse(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    // Any first character other than "+" is dropped and means exclude. A sign alone is valid and
    // gives an empty list.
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
    return Split<std::int32_t>(text, separator, kd::ReadDecimal);
}

std::vector<std::string> SignedListText::SplitTexts(std::string_view text, char separator)
{
    return Split<std::string>(text, separator, [](std::string_view piece) { return std::string(piece); });
}
