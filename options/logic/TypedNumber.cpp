/*
 * Reads a typed number completely or not at all: Read trims the text, deals with the sign and
 * converts, and Within adds a range check that includes both bounds.
 */
#include "options/logic/TypedNumber.h"

#include <charconv>

#include "platform/text/StringOps.h"

std::optional<std::int64_t> TypedNumber::Read(std::string_view typed)
{
    const std::string text = kd::Trimmed(typed);
    std::string_view digits = text;
    // from_chars takes a minus sign only.
    const bool plus = !digits.empty() && digits.front() == '+';
    if (plus)
        digits.remove_prefix(1);
    // Without the second test "+-5" would lose its plus and pass as -5.
    if (digits.empty() || (plus && digits.front() == '-'))
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Text after the digits, as in "12a", leaves end short of the last character.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> TypedNumber::Within(std::string_view typed, std::int64_t lower, std::int64_t upper)
{
    const std::optional<std::int64_t> value = Read(typed);
    if (!value || *value < lower || *value > upper)
        return std::nullopt;
    return value;
}
