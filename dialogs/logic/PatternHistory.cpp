/*
 * Reads and writes the settings on each call and holds no copy of the patterns. Add looks for
 * duplicates in the list its caller passes, not in the stored slots.
 */
#include "dialogs/logic/PatternHistory.h"

#include <algorithm>
#include <utility>

#include "platform/settings/SettingsStore.h"
#include "platform/text/StringOps.h"

namespace {

constexpr const char* kCount = "NumPatterns";
constexpr const char* kLast = "LastPattern";

std::string SlotName(long slot) { return kd::Format("Pattern%02ld", slot); }

} // namespace

PatternHistory::PatternHistory(kd::SettingsStore& settings, std::string section)
    : settings_(settings), section_(std::move(section))
{
}

std::vector<std::string> PatternHistory::Load() const
{
    std::vector<std::string> patterns;
    // A stored count above kSlots is cut down; zero or a negative one skips the loop and gives an
    // empty list.
    const long count = std::min<long>(settings_.GetNumber(section_, kCount, 0), kSlots);
    for (long slot = count - 1; slot >= 0; --slot) {
        std::string pattern = settings_.GetString(section_, SlotName(slot), "");
        if (!pattern.empty())
            patterns.push_back(std::move(pattern));
    }
    return patterns;
}

bool PatternHistory::Add(std::string_view pattern, const std::vector<std::string>& listed)
{
    if (std::find(listed.begin(), listed.end(), pattern) != listed.end())
        return false;
    const long count = settings_.GetNumber(section_, kCount, 0);
    // The count goes from 98 to 99 and stays there, while new patterns overwrite old slots.
    if (count + 1 < 100)
        settings_.SetNumber(section_, kCount, static_cast<std::int32_t>(count + 1));
    // A missing LastPattern gives -1 + 1, slot 0. After 98 comes 99, which wraps to 0, as does a
    // stored value out of range.
    long slot = static_cast<long>(settings_.GetNumber(section_, kLast, -1)) + 1;
    if (slot < 0 || slot >= kSlots)
        slot = 0;
    settings_.SetString(section_, SlotName(slot), pattern);
    settings_.SetNumber(section_, kLast, static_cast<std::int32_t>(slot));
    return true;
}
