#pragma once
// A whole number as the user types it into an edit box: decimal digits with
// an optional sign, blanks around them allowed. Anything else, an empty box
// and a number beyond 64 bits hold no number.

#include <cstdint>
#include <optional>
#include <string_view>

class TypedNumber {
public:
    static std::optional<std::int64_t> Read(std::string_view typed);
    // The number when it lies within the bounds.
    static std::optional<std::int64_t> Within(std::string_view typed, std::int64_t lower, std::int64_t upper);
};
