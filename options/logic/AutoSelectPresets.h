#pragma once
// The four ready-made preferences of the new-database wizard's brief page:
// each preset ORs its mask into the criteria word and chooses the festivals
// whose group byte it names. Leaving the page while the presets own the
// preferences makes the word, the festivals and the exchange files again
// from the checked presets alone.

#include <array>
#include <cstdint>
#include <vector>

#include "options/logic/CreateWizardContext.h"

class AutoSelectPresets {
public:
    struct Preset {
        std::uint32_t mask;
        // Group bits of the festivals it chooses; 0 for none.
        std::uint8_t festivalGroups;
    };
    // American, European and Asian, Soviet, classics.
    static constexpr std::array<Preset, 4> kPresets {{
        {0x3F980, 0x02},
        {0x5F980, 0x04 | 0x10 | 0x20},
        {0x607FF, 0x08},
        {0x9FFFC, 0x00},
    }};

    // The word of the checked presets.
    static std::uint32_t Criteria(const std::array<bool, 4>& presets);
    // The festivals, in table order, whose group a checked preset names.
    static std::vector<std::uint16_t> Festivals(const std::array<bool, 4>& presets,
                                                const std::vector<WizardFestival>& festivals);

    // Leaving the brief page: the boxes become the presets and, while the
    // presets apply, the word of the database, the festivals and the
    // exchange files follow from them.
    static void Leave(CreateWizardContext& context, const std::array<bool, 4>& boxes);
};
