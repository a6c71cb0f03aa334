#pragma once
// The program's persistent settings: a tree of sections holding named values,
// shaped like the current user's registry branch of the program.
//
// - A section is addressed by its path, the section names joined by a
//   backslash: "Settings\General", "AutoExports\CommonDb.kdm". The empty path
//   is the top of the tree; it holds sections only. A path with an empty part
//   (a leading, trailing or doubled backslash) addresses nothing: reads give
//   the default, writes and deletions do nothing and return false.
// - Section and value names are Windows-1251 texts compared without regard to
//   case; a name keeps the spelling it was first stored with.
// - A value is a 32-bit number, a Windows-1251 text or a block of bytes. A read
//   of an absent value, or of a value of another kind, gives the default.
// - Writing a value creates its section and every section above it.
// - Enumerations list names in case-insensitive order.
// - Every operation may be called from any thread.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kd {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // Numbers are stored as 32 bits and read as signed, like registry DWORDs.
    virtual std::int32_t GetNumber(std::string_view section, std::string_view name,
                                   std::int32_t defaultValue) const = 0;
    virtual bool SetNumber(std::string_view section, std::string_view name, std::int32_t value) = 0;

    // The same 32 bits taken unsigned, for colours and bit masks.
    std::uint32_t GetUnsigned(std::string_view section, std::string_view name,
                              std::uint32_t defaultValue) const
    {
        return static_cast<std::uint32_t>(GetNumber(section, name, static_cast<std::int32_t>(defaultValue)));
    }
    bool SetUnsigned(std::string_view section, std::string_view name, std::uint32_t value)
    {
        return SetNumber(section, name, static_cast<std::int32_t>(value));
    }

    virtual std::string GetString(std::string_view section, std::string_view name,
                                  std::string_view defaultValue) const = 0;
    virtual bool SetString(std::string_view section, std::string_view name, std::string_view value) = 0;

    // nullopt when the value is absent or not a block of bytes.
    virtual std::optional<std::vector<std::uint8_t>> GetBinary(std::string_view section,
                                                               std::string_view name) const = 0;
    virtual bool SetBinary(std::string_view section, std::string_view name,
                           std::span<const std::uint8_t> value) = 0;

    // A value of any kind.
    virtual bool HasValue(std::string_view section, std::string_view name) const = 0;
    // False when there was no such value.
    virtual bool DeleteValue(std::string_view section, std::string_view name) = 0;
    // Deletes the section with every section below it; false when it did not
    // exist. The top of the tree cannot be deleted.
    virtual bool DeleteSection(std::string_view section) = 0;

    // Names of the sections directly below the given one ("" for the top).
    virtual std::vector<std::string> EnumerateSections(std::string_view parent) const = 0;
    // Names of the values of the section.
    virtual std::vector<std::string> EnumerateValues(std::string_view section) const = 0;

    // Makes every change so far durable; false when that failed.
    virtual bool Flush() = 0;
};

} // namespace kd
