#pragma once
// One text of the settings store with its default; Windows-1251.

#include <string>
#include <string_view>

#include "platform/settings/SettingsStore.h"

struct TextSetting {
    std::string_view section;
    std::string_view name;
    std::string_view defaultValue;

    std::string Read(const kd::SettingsStore& store) const { return store.GetString(section, name, defaultValue); }
    bool Write(kd::SettingsStore& store, std::string_view value) const
    {
        return store.SetString(section, name, value);
    }
};
