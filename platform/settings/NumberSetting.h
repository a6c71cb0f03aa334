#pragma once
// One number of the settings store with its default and the range it is used
// in. Reading clamps to the range, so that a damaged or hand-edited value (a
// zero connection count, a zero download interval) cannot make a loop run
// empty or hammer the sites; writing stores the number as given.

#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/settings/SettingsStore.h"

struct NumberSetting {
    std::string_view section;
    std::string_view name;
    std::int32_t defaultValue = 0;
    std::int32_t minimum = std::numeric_limits<std::int32_t>::min();
    std::int32_t maximum = std::numeric_limits<std::int32_t>::max();

    std::int32_t Clamp(std::int32_t value) const
    {
        return value < minimum ? minimum : value > maximum ? maximum : value;
    }
    std::int32_t Read(const kd::SettingsStore& store) const
    {
        return Clamp(store.GetNumber(section, name, defaultValue));
    }
    // Flags: any value but 0 is on.
    bool IsOn(const kd::SettingsStore& store) const { return Read(store) != 0; }
    bool Write(kd::SettingsStore& store, std::int32_t value) const { return store.SetNumber(section, name, value); }
};
