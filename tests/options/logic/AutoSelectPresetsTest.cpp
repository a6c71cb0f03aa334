/*
 * Checks how four presets become a selection word and a list of festival ids, and how the detailed
 * pages' check boxes show and change bits of such a word. AutoSelectPresets::Leave writes to two
 * places: the word goes to the base, while the festival ids, catalogue files and presets go to the
 * context. As long as presetsApply is on, leaving replaces the earlier selection; once it is off,
 * only the presets are recorded.
 */
#include "options/logic/AutoSelectPresets.h"

#include <gtest/gtest.h>

#include "core/CKdBase.h"
#include "encyclopedia/AutoSelectCriteria.h"
#include "options/logic/CriteriaCheckBoxes.h"

namespace {

using Presets = std::array<bool, 4>;
using Ids = std::vector<std::uint16_t>;

// The second value is a set of group bits. 0x0A holds both 0x02 and 0x08, so festival 80 belongs
// to two groups, while 60 and 70 carry bits that none of the presets picks.
const std::vector<WizardFestival> kFestivals {
    {10, 0x02, "", ""}, {20, 0x04, "", ""}, {30, 0x08, "", ""}, {40, 0x10, "", ""},
    {50, 0x20, "", ""}, {60, 0x01, "", ""}, {70, 0x40, "", ""}, {80, 0x0A, "", ""},
};

TEST(AutoSelectPresetsTest, TheCheckedPresetsGiveTheWordAndTheFestivalsOfTheirGroups)
{
    struct Case {
        Presets presets;
        std::uint32_t word;
        Ids festivals;
    };
    // The word is the union of the checked presets' words: 0x3F980 | 0x5F980 | 0x607FF | 0x9FFFC
    // gives 0xFFFFF. Festival 80 matches the first and the third preset but is listed once when
    // both are checked.
    const Case cases[] = {
        {{true, true, true, true}, 0x000FFFFF, {10, 20, 30, 40, 50, 80}},
        {{false, false, false, false}, 0, {}},
        {{true, false, false, false}, 0x3F980, {10, 80}},
        {{false, true, false, false}, 0x5F980, {20, 40, 50}},
        {{false, false, true, false}, 0x607FF, {30, 80}},
        {{false, false, false, true}, 0x9FFFC, {}},
    };
    for (const Case& c : cases) {
        CKdBase base;
        CreateWizardContext context;
        context.base = &base;
        context.festivals = kFestivals;
        context.catalogueFiles = {"/c/a.kdc"};
        AutoSelectPresets::Leave(context, c.presets);
        EXPECT_EQ(base.GetAutoSelectFlags(), c.word);
        EXPECT_EQ(context.festivalIds, c.festivals);
        // Catalogue files chosen earlier are dropped even when no preset is checked.
        EXPECT_TRUE(context.catalogueFiles.empty());
        EXPECT_EQ(context.presets, c.presets);
    }
}

TEST(AutoSelectPresetsTest, OnceTheDetailedPagesOwnThePreferencesLeavingKeepsThem)
{
    CKdBase base;
    base.SetAutoSelectFlags(0x1234);
    CreateWizardContext context;
    context.base = &base;
    context.festivals = kFestivals;
    context.festivalIds = {60};
    context.catalogueFiles = {"/c/a.kdc"};
    context.presetsApply = false;
    AutoSelectPresets::Leave(context, {false, true, false, false});
    EXPECT_EQ(base.GetAutoSelectFlags(), 0x1234u);
    EXPECT_EQ(context.festivalIds, Ids {60});
    EXPECT_EQ(context.catalogueFiles, std::vector<std::string> {"/c/a.kdc"});
    EXPECT_EQ(context.presets, (Presets {false, true, false, false}));
}

TEST(CriteriaCheckBoxesTest, EachPageShowsAndStoresItsOwnBitsOnly)
{
    // The high bits 0xFFC00000 belong to no box tested here and have to survive every Store below.
    const std::uint32_t word = 0xFFC00000 | AutoSelect::kHits | AutoSelect::kSilent | AutoSelect::kRegionAsia;
    EXPECT_EQ(CriteriaCheckBoxes::Show(CriteriaCheckBoxes::Hits(), word), (std::vector<bool> {true, false, false}));
    EXPECT_EQ(CriteriaCheckBoxes::Show(CriteriaCheckBoxes::Epochs(), word),
              (std::vector<bool> {true, false, false, false, false, false, false}));
    EXPECT_EQ(CriteriaCheckBoxes::Show(CriteriaCheckBoxes::Cultures(), word),
              (std::vector<bool> {false, false, false, false, false, true, false, false}));

    struct Case {
        const std::vector<CriteriaCheckBox>& boxes;
        std::vector<bool> states;
        std::uint32_t word;
    };
    // Store replaces the page's own bits only. On the hits page 0x20000 goes and 0xC0000 comes,
    // while 0x8 and 0x4000, which belong to the epochs and cultures pages, stay.
    const Case cases[] = {
        {CriteriaCheckBoxes::Hits(), {false, true, true}, 0xFFC00000 | 0xC0000 | 0x8 | 0x4000},
        {CriteriaCheckBoxes::Epochs(), {false, true, true, false, false, false, true}, 0xFFC00000 | 0x20000 | 0x114 | 0x4000},
        {CriteriaCheckBoxes::Cultures(), std::vector<bool>(8, true), 0xFFC00000 | 0x20000 | 0x8 | 0x1FE00},
        {CriteriaCheckBoxes::Festivals(), {true, true}, word | 0x3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CriteriaCheckBoxes::Store(c.boxes, c.states, word), c.word) << std::hex << c.word;
}

} // namespace
