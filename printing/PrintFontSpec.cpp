/*
 * Parses a font description by its first two commas into face, style and size, and converts points
 * to a height, refusing the whole text when a part does not fit.
 */
#include "printing/PrintFontSpec.h"

#include <limits>

#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"

namespace {

constexpr std::int32_t kUnitsPerPoint = 30;
// The largest size whose height still fits: 2147483647 / 30 = 71582788 points.
constexpr std::int32_t kMaxPoints = std::numeric_limits<std::int32_t>::max() / kUnitsPerPoint;

} // namespace

std::optional<PrintFontSpec> PrintFontSpec::Parse(std::string_view description)
{
    const int first = kd::Find(description, ',');
    // Refuses both a missing comma (negative) and an empty face (0).
    if (first <= 0)
        return std::nullopt;
    const int length = static_cast<int>(description.size());
    // In "Arial, bold, 10pt" the first comma is at 5, so the search starts at 7 and finds 11,
    // within the limit of 17 - 3 = 14.
    const int second = kd::Find(description, ',', first + 2);
    if (second < 0 || second > length - 3)
        return std::nullopt;

    PrintFontSpec font;
    font.face = kd::Left(description, first);
    kd::TrimRight(font.face);
    const std::string style = kd::Trimmed(kd::Mid(description, first + 1, second - first - 1));
    if (style == "bold" || style == "bold italic")
        font.bold = true;
    else if (style != "normal" && style != "italic")
        return std::nullopt;
    font.italic = style == "italic" || style == "bold italic";

    std::string size = kd::Mid(description, second + 1);
    kd::TrimLeft(size);
    if (size.size() <= 2 || !size.ends_with("pt"))
        return std::nullopt;
    const std::int32_t points = kd::ReadDecimal(kd::Left(size, static_cast<int>(size.size()) - 2));
    // A size whose height cannot be told is no size either.
    if (points == 0 || points > kMaxPoints || points < -kMaxPoints)
        return std::nullopt;
    // The check above keeps this product from overflowing; 10 points give 300.
    font.height = points * kUnitsPerPoint;
    return font;
}
