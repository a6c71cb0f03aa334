// The settings store's own file: a text that reads must write a text that
// reads to the same tree, and writes the same text again.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/settings/SettingsFileFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    const std::optional<kd::SettingsSection> root =
        kd::SettingsFileFormat::Read(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!root)
        return 0;
    const std::string written = kd::SettingsFileFormat::Write(*root);
    const std::optional<kd::SettingsSection> again = kd::SettingsFileFormat::Read(written, error);
    if (!again)
        kd::fuzz::Fail("a written settings file does not read: " + error);
    if (kd::SettingsFileFormat::Write(*again) != written)
        kd::fuzz::Fail("a written settings file reads otherwise");
    return 0;
}
