#pragma once
// The search patterns remembered by a search dialog, in the settings
// section "Patterns\Topic" or "Patterns\Catalogue": NumPatterns (at most
// 99), the patterns "Pattern00" to "Pattern98" and LastPattern, the slot of
// the newest one. The slots form a ring: a new pattern goes into the slot
// after LastPattern, slot 0 following slot 98. Texts are Windows-1251.

#include <string>
#include <string_view>
#include <vector>

namespace kd {
class SettingsStore;
}

class PatternHistory {
public:
    static constexpr const char* kTopicSection = "Patterns\\Topic";
    static constexpr const char* kCatalogueSection = "Patterns\\Catalogue";
    static constexpr int kSlots = 99;

    PatternHistory(kd::SettingsStore& settings, std::string section);

    // The stored patterns from the highest slot down (not by age), empty
    // slots left out.
    std::vector<std::string> Load() const;
    // Stores the pattern in the next slot unless it equals (byte for byte)
    // one of the patterns listed; false when it was there already.
    bool Add(std::string_view pattern, const std::vector<std::string>& listed);

private:
    kd::SettingsStore& settings_;
    std::string section_;
};
