/*
 * The text is tested against the setting's bounds, not the spin button's, before the value is
 * narrowed to 32 bits.
 */
#include "options/logic/EditedNumber.h"

#include "options/logic/TypedNumber.h"

std::optional<std::int32_t> EditedNumber::Accept(std::string_view typed) const
{
    const std::optional<std::int64_t> value = TypedNumber::Within(typed, setting.minimum, setting.maximum);
    if (!value)
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}
