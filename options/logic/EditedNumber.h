#pragma once
// A number an options page edits in a text box beside a spin button: the
// setting it is kept in, the range the spin button offers and the message
// that refuses a typed text the setting cannot keep. Apply takes a number
// within the setting's own range, the range every reader of the value
// clamps to, so that what is stored is what the program works with; a
// number above the spin button's range is kept as typed.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/settings/NumberSetting.h"

struct SpinRange {
    std::int32_t lower;
    std::int32_t upper;
};

struct EditedNumber {
    NumberSetting setting;
    SpinRange spin;
    // UTF-8.
    const char* refusal;

    // The typed number, nothing when it is no number of the setting's range.
    std::optional<std::int32_t> Accept(std::string_view typed) const;
};
