#pragma once
// The text form of the filters' lists in the settings store: one sign, "+"
// when the list includes its values and "-" when it excludes them, then the
// values joined by "," ("+1,2,3", "-7", a bare "+" for an empty list).
// Patterns are joined by ";" the same way; a ";" or a backslash inside a
// pattern is stored behind a backslash, so that every pattern comes back as
// it was written.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class SignedListText {
public:
    struct Numbers {
        bool include = false;
        std::vector<std::int32_t> values;
    };
    struct Texts {
        bool include = false;
        std::vector<std::string> values;
    };

    static std::string Format(bool include, std::span<const std::int32_t> values);
    static std::string FormatTexts(bool include, std::span<const std::string> values);

    // nullopt for an empty text: the list stays as it was. Otherwise include
    // is whether the first character is "+", and the rest is split.
    static std::optional<Numbers> Parse(std::string_view text);
    static std::optional<Texts> ParseTexts(std::string_view text);

    // Pieces ended by a separator are all taken, the last piece only when it
    // is not empty; each is read as the C library reads a decimal number
    // (what is no number gives 0).
    static std::vector<std::int32_t> SplitNumbers(std::string_view text, char separator = ',');
    // The same for patterns: a backslash takes the next character as it is
    // (a backslash at the end stays), so an escaped ";" does not separate.
    static std::vector<std::string> SplitTexts(std::string_view text);
};
