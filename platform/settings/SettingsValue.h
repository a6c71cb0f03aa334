#pragma once
// One stored value: a 32-bit number, a Windows-1251 text or a block of bytes,
// the three kinds the program keeps in its settings.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace kd {

using SettingsValue = std::variant<std::int32_t, std::string, std::vector<std::uint8_t>>;

} // namespace kd
