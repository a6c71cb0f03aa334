#pragma once
// Base64 (RFC 4648, standard alphabet, padded), the text form of protected
// secrets: plain ASCII without "&", "<" or quotes, so it is safe in the
// settings file and in XML attributes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kd {

class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    // nullopt unless the text is exactly what Encode makes of some bytes
    // (no blanks, no missing or extra padding, no stray bits).
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

} // namespace kd
