#pragma once
// The key that scrambles the blocks of the encyclopedia file. Reader and
// writer share this one string; every packed byte is XORed with the key byte.

#include <cstdint>
#include <string_view>

// Twenty-one ASCII letters of alternating case.
inline constexpr std::string_view kStoreKeyText = "KaDrUmFiLmCaTaLoGuEkS";

constexpr std::uint8_t MakeStoreKeyByte(std::string_view key)
{
    std::uint8_t byte = 0;
    for (char c : key)
        byte ^= static_cast<std::uint8_t>(c);
    return byte;
}

inline constexpr std::uint8_t kStoreKeyByte = MakeStoreKeyByte(kStoreKeyText);

static_assert(kStoreKeyText.size() == 21);
// A zero key byte would leave the blocks unscrambled.
static_assert(kStoreKeyByte != 0);
