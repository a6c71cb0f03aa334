#pragma once
// A list kept in one section of the settings store: a count value and, per
// entry, values whose names carry the entry's index ("Item%03ldPattern").
// A list is always rewritten whole, the section deleted first, so nothing of
// removed entries stays behind.

#include <functional>
#include <string>
#include <string_view>

#include "platform/settings/SettingsStore.h"

class NumberedList {
public:
    NumberedList(std::string_view section, std::string_view countName);

    const std::string& Section() const { return section_; }

    // The stored count; absent or negative is 0.
    int Count(const kd::SettingsStore& store) const;

    // Deletes the section, writes the count, has every entry written by its
    // index, and flushes the store.
    void Rewrite(kd::SettingsStore& store, int count, const std::function<void(int index)>& writeEntry) const;

private:
    std::string section_;
    std::string countName_;
};
