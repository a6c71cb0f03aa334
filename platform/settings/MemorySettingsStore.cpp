/*
 * Keeps the settings as one tree of sections in memory, guarded by a lock that many readers can
 * share. Readers copy their result out before they let go of it, and writers hold it alone. Single
 * values are read through FindValue and set through Store, both of which refuse a path with no
 * parts, so no value is set on the root itself. ReadTree and ReplaceTree work on the whole tree,
 * as saving and loading need.
 */
#include "platform/settings/MemorySettingsStore.h"

#include <mutex>

namespace kd {

// Callers hold the lock, shared at least.
const SettingsValue* MemorySettingsStore::FindValue(std::string_view section, std::string_view name) const
{
    const auto path = SettingsSection::SplitPath(section);
    if (!path || path->empty())
        return nullptr;
    const SettingsSection* found = root_.Find(*path);
    // The pointer leads into the tree, so it is good only while the caller still holds the lock.
    return found ? found->FindValue(name) : nullptr;
}

bool MemorySettingsStore::Store(std::string_view section, std::string_view name, SettingsValue value)
{
    const auto path = SettingsSection::SplitPath(section);
    if (!path || path->empty())
        return false;
    // The path is split and the value built before this point, which keeps the exclusive lock
    // short.
    std::unique_lock lock(mutex_);
    // Make returns a reference, so there is no missing section to handle here, whereas DeleteValue
    // must test what Find gives.
    root_.Make(*path).SetValue(name, std::move(value));
    return true;
}

std::int32_t MemorySettingsStore::GetNumber(std::string_view section, std::string_view name,
                                            std::int32_t defaultValue) const
{
    std::shared_lock lock(mutex_);
    const SettingsValue* value = FindValue(section, name);
    // get_if gives null for another type, so a value stored as the string "5" reads here as the
    // default, although HasValue reports it.
    const auto* number = value ? std::get_if<std::int32_t>(value) : nullptr;
    return number ? *number : defaultValue;
}

bool MemorySettingsStore::SetNumber(std::string_view section, std::string_view name, std::int32_t value)
{
    return Store(section, name, value);
}

std::string MemorySettingsStore::GetString(std::string_view section, std::string_view name,
                                           std::string_view defaultValue) const
{
    std::shared_lock lock(mutex_);
    const SettingsValue* value = FindValue(section, name);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

bool MemorySettingsStore::SetString(std::string_view section, std::string_view name, std::string_view value)
{
    return Store(section, name, std::string(value));
}

std::optional<std::vector<std::uint8_t>> MemorySettingsStore::GetBinary(std::string_view section,
                                                                        std::string_view name) const
{
    std::shared_lock lock(mutex_);
    const SettingsValue* value = FindValue(section, name);
    const auto* bytes = value ? std::get_if<std::vector<std::uint8_t>>(value) : nullptr;
    // A stored empty array comes back as an empty vector; nullopt means there is no such value or
    // it has another type.
    if (!bytes)
        return std::nullopt;
    return *bytes;
}

bool MemorySettingsStore::SetBinary(std::string_view section, std::string_view name,
                                    std::span<const std::uint8_t> value)
{
    return Store(section, name, std::vector<std::uint8_t>(value.begin(), value.end()));
}

bool MemorySettingsStore::HasValue(std::string_view section, std::string_view name) const
{
    std::shared_lock lock(mutex_);
    return FindValue(section, name) != nullptr;
}

bool MemorySettingsStore::DeleteValue(std::string_view section, std::string_view name)
{
    const auto path = SettingsSection::SplitPath(section);
    if (!path || path->empty())
        return false;
    std::unique_lock lock(mutex_);
    SettingsSection* found = root_.Find(*path);
    return found && found->EraseValue(name);
}

bool MemorySettingsStore::DeleteSection(std::string_view section)
{
    auto path = SettingsSection::SplitPath(section);
    // The root cannot be deleted, as it has no parent to erase it from.
    if (!path || path->empty())
        return false;
    const std::string_view last = path->back();
    // For a top-level section this leaves an empty path, for which Find has to give the root.
    path->pop_back();
    std::unique_lock lock(mutex_);
    SettingsSection* parent = root_.Find(*path);
    return parent && parent->EraseChild(last);
}

std::vector<std::string> MemorySettingsStore::EnumerateSections(std::string_view parent) const
{
    const auto path = SettingsSection::SplitPath(parent);
    // Unlike the value calls, this lets a path with no parts through, so that the top-level
    // sections can be listed. A refused path and a missing section both give an empty list.
    if (!path)
        return {};
    std::shared_lock lock(mutex_);
    const SettingsSection* found = root_.Find(*path);
    return found ? found->ChildNames() : std::vector<std::string>{};
}

std::vector<std::string> MemorySettingsStore::EnumerateValues(std::string_view section) const
{
    const auto path = SettingsSection::SplitPath(section);
    if (!path)
        return {};
    std::shared_lock lock(mutex_);
    const SettingsSection* found = root_.Find(*path);
    // The names are a snapshot: once the lock is gone, another thread may delete the values they
    // stand for.
    return found ? found->ValueNames() : std::vector<std::string>{};
}

void MemorySettingsStore::ReadTree(const std::function<void(const SettingsSection&)>& visit) const
{
    std::shared_lock lock(mutex_);
    // visit runs under the shared lock. It must not call a setter of this store, which would wait
    // for a lock its own thread holds, and must not keep the reference after it returns.
    visit(root_);
}

void MemorySettingsStore::ReplaceTree(SettingsSection root)
{
    // With the exclusive lock held, readers see either the old tree or the new one, never a mix.
    std::unique_lock lock(mutex_);
    root_ = std::move(root);
}

} // namespace kd
