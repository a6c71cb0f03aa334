/*
 * Holds the settings tree as nested sorted maps, each section owning those below it. SplitPath
 * turns a path into names, and Find and Make walk these down from the section they are called on,
 * one map lookup a level. Find stops at the first missing name, while Make fills the gap and goes
 * on. Nothing here locks, and the pointers and references handed out last only as long as the
 * entry they refer to.
 */
#include "platform/settings/SettingsSection.h"

#include <utility>

#include "platform/text/Cp1251.h"

namespace kd {

bool SettingsSection::NoCaseLess::operator()(std::string_view a, std::string_view b) const
{
    return CompareNoCase(a, b) < 0;
}

// The parts are views into the given path and must not outlive its text. "Settings\General" gives
// two names; "Settings\" leaves an empty second part and gives nullopt.
std::optional<std::vector<std::string_view>> SettingsSection::SplitPath(std::string_view path)
{
    std::vector<std::string_view> parts;
    if (path.empty())
        return parts;
    for (;;) {
        const std::size_t cut = path.find('\\');
        const std::string_view part = path.substr(0, cut);
        if (part.empty())
            return std::nullopt;
        parts.push_back(part);
        if (cut == std::string_view::npos)
            return parts;
        path.remove_prefix(cut + 1);
    }
}

const SettingsValue* SettingsSection::FindValue(std::string_view name) const
{
    const auto found = values_.find(name);
    return found == values_.end() ? nullptr : &found->second;
}

void SettingsSection::SetValue(std::string_view name, SettingsValue value)
{
    // Looked up first so that an existing key keeps its spelling and only the value is replaced.
    const auto found = values_.find(name);
    if (found != values_.end())
        found->second = std::move(value);
    else
        values_.emplace(std::string(name), std::move(value));
}

bool SettingsSection::EraseValue(std::string_view name)
{
    const auto found = values_.find(name);
    if (found == values_.end())
        return false;
    values_.erase(found);
    return true;
}

const SettingsSection* SettingsSection::Find(const std::vector<std::string_view>& path) const
{
    const SettingsSection* section = this;
    for (const std::string_view name : path) {
        const auto found = section->children_.find(name);
        if (found == section->children_.end())
            return nullptr;
        section = found->second.get();
    }
    return section;
}

SettingsSection* SettingsSection::Find(const std::vector<std::string_view>& path)
{
    // Casting const away is sound here, because this overload is only called on a section that is
    // not const.
    return const_cast<SettingsSection*>(std::as_const(*this).Find(path));
}

// An empty path returns this section itself. New names are copied into the maps, so the views need
// to last only for the call.
SettingsSection& SettingsSection::Make(const std::vector<std::string_view>& path)
{
    SettingsSection* section = this;
    for (const std::string_view name : path) {
        auto found = section->children_.find(name);
        if (found == section->children_.end())
            found = section->children_.emplace(std::string(name), std::make_unique<SettingsSection>()).first;
        section = found->second.get();
    }
    return *section;
}

bool SettingsSection::EraseChild(std::string_view name)
{
    const auto found = children_.find(name);
    if (found == children_.end())
        return false;
    // Destroys the child with everything below it.
    children_.erase(found);
    return true;
}

std::vector<std::string> SettingsSection::ValueNames() const
{
    std::vector<std::string> names;
    names.reserve(values_.size());
    for (const auto& [name, value] : values_)
        names.push_back(name);
    return names;
}

std::vector<std::string> SettingsSection::ChildNames() const
{
    std::vector<std::string> names;
    names.reserve(children_.size());
    for (const auto& [name, child] : children_)
        names.push_back(name);
    return names;
}

} // namespace kd
