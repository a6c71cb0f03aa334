#pragma once
// One section of the settings tree: its values and the sections below it,
// both looked up without regard to case and kept in case-insensitive order.
// Not synchronised; the stores guard it.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/SettingsValue.h"

namespace kd {

class SettingsSection {
public:
    // Windows-1251 names ordered like CompareNoCase; transparent, so that
    // lookups take a string_view without building a string.
    struct NoCaseLess {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };

    using Values = std::map<std::string, SettingsValue, NoCaseLess>;
    using Children = std::map<std::string, std::unique_ptr<SettingsSection>, NoCaseLess>;

    // The names of a backslash-separated path; empty for "". nullopt when a
    // part is empty.
    static std::optional<std::vector<std::string_view>> SplitPath(std::string_view path);

    SettingsSection() = default;
    SettingsSection(SettingsSection&&) noexcept = default;
    SettingsSection& operator=(SettingsSection&&) noexcept = default;

    const SettingsValue* FindValue(std::string_view name) const;
    // Replaces the value; a new name is stored with the given spelling.
    void SetValue(std::string_view name, SettingsValue value);
    bool EraseValue(std::string_view name);

    // The section at the path below this one, or null.
    const SettingsSection* Find(const std::vector<std::string_view>& path) const;
    SettingsSection* Find(const std::vector<std::string_view>& path);
    // The section at the path, made with every missing section above it.
    SettingsSection& Make(const std::vector<std::string_view>& path);
    bool EraseChild(std::string_view name);

    const Values& values() const { return values_; }
    const Children& children() const { return children_; }
    std::vector<std::string> ValueNames() const;
    std::vector<std::string> ChildNames() const;

private:
    Values values_;
    Children children_;
};

} // namespace kd
