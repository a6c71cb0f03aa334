/*
 * Implements the store interface over one SettingsSection tree held by value, with a shared mutex
 * as its companion. The public operations take a section path and a value name, and the const ones
 * are the reads. A derived store works on the tree as a whole through ReadTree and ReplaceTree.
 * Flush reports success at once, so a store that has to persist its changes must override it.
 */
#pragma once
// Settings kept in memory only: the store of tests, and the tree behind the
// file store.

#include <functional>
#include <shared_mutex>

#include "platform/settings/SettingsSection.h"
#include "platform/settings/SettingsStore.h"

namespace kd {

class MemorySettingsStore : public SettingsStore {
public:
    MemorySettingsStore() = default;

    std::int32_t GetNumber(std::string_view section, std::string_view name,
                           std::int32_t defaultValue) const override;
    bool SetNumber(std::string_view section, std::string_view name, std::int32_t value) override;
    std::string GetString(std::string_view section, std::string_view name,
                          std::string_view defaultValue) const override;
    bool SetString(std::string_view section, std::string_view name, std::string_view value) override;
    std::optional<std::vector<std::uint8_t>> GetBinary(std::string_view section,
                                                       std::string_view name) const override;
    bool SetBinary(std::string_view section, std::string_view name,
                   std::span<const std::uint8_t> value) override;
    bool HasValue(std::string_view section, std::string_view name) const override;
    bool DeleteValue(std::string_view section, std::string_view name) override;
    bool DeleteSection(std::string_view section) override;
    std::vector<std::string> EnumerateSections(std::string_view parent) const override;
    std::vector<std::string> EnumerateValues(std::string_view section) const override;
    // Nothing to write.
    bool Flush() override { return true; }

protected:
    // Runs the visitor on the whole tree while no writer can change it.
    void ReadTree(const std::function<void(const SettingsSection&)>& visit) const;
    // Takes the tree by value. SettingsSection can be moved but not copied, so a caller hands its
    // tree over with std::move.
    void ReplaceTree(SettingsSection root);

private:
    const SettingsValue* FindValue(std::string_view section, std::string_view name) const;
    bool Store(std::string_view section, std::string_view name, SettingsValue value);

    // mutable, so that const members can lock it; shared locks let readers overlap, while an
    // exclusive lock has the tree alone.
    mutable std::shared_mutex mutex_;
    SettingsSection root_;
};

} // namespace kd
