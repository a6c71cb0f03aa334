/*
 * Both lookups walk kPresets by the index of the box, and Leave puts their results into the
 * wizard's shared context and its database. Criteria and Festivals change nothing themselves.
 */
#include "options/logic/AutoSelectPresets.h"

#include "core/CKdBase.h"

std::uint32_t AutoSelectPresets::Criteria(const std::array<bool, 4>& presets)
{
    std::uint32_t word = 0;
    // Masks overlap, so they are ORed: the first two presets give 0x3F980 | 0x5F980 = 0x7F980.
    for (std::size_t i = 0; i < kPresets.size(); ++i)
        if (presets[i])
            word |= kPresets[i].mask;
    return word;
}

std::vector<std::uint16_t> AutoSelectPresets::Festivals(const std::array<bool, 4>& presets,
                                                        const std::vector<WizardFestival>& festivals)
{
    std::uint8_t groups = 0;
    for (std::size_t i = 0; i < kPresets.size(); ++i)
        if (presets[i])
            groups |= kPresets[i].festivalGroups;
    std::vector<std::uint16_t> ids;
    for (const WizardFestival& festival : festivals)
        if ((festival.group & groups) != 0)
            ids.push_back(festival.id);
    return ids;
}

void AutoSelectPresets::Leave(CreateWizardContext& context, const std::array<bool, 4>& boxes)
{
    context.presets = boxes;
    // The boxes are stored even when this returns; the word, festivals and files then stay as they
    // were.
    if (!context.presetsApply)
        return;
    context.catalogueFiles.clear();
    context.festivalIds = Festivals(boxes, context.festivals);
    if (context.base != nullptr)
        context.base->SetAutoSelectFlags(Criteria(boxes));
}
