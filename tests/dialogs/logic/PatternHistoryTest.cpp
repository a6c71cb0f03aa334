/*
 * Checks a history of search patterns kept as a ring of 99 numbered slots in a settings section,
 * and the choice of a search scope by view mode. Load gives the stored patterns, and the caller
 * hands that list back to Add, which uses it to turn down repeats. NumPatterns counts the slots in
 * use and LastPattern names the slot written last.
 */
#include "dialogs/logic/PatternHistory.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/logic/CatalogueSearchScope.h"
#include "platform/settings/MemorySettingsStore.h"

namespace {

using Patterns = std::vector<std::string>;
constexpr const char* kSection = PatternHistory::kTopicSection;

TEST(PatternHistoryTest, NewPatternsFillTheRingAndWrapAfterTheLastSlot)
{
    kd::MemorySettingsStore settings;
    PatternHistory history(settings, kSection);
    // The list is loaded anew for each Add, so it holds what the previous round stored. The 99
    // patterns fill slots 00 to 98.
    for (int n = 0; n < 99; ++n)
        ASSERT_TRUE(history.Add("p" + std::to_string(n), history.Load()));
    EXPECT_EQ(settings.GetNumber(kSection, "NumPatterns", 0), 99);
    EXPECT_EQ(settings.GetNumber(kSection, "LastPattern", 0), 98);
    EXPECT_EQ(settings.GetString(kSection, "Pattern98", ""), "p98");

    // After slot 98 the ring starts over: p0 in slot 00 is overwritten.
    ASSERT_TRUE(history.Add("newest", history.Load()));
    EXPECT_EQ(settings.GetString(kSection, "Pattern00", ""), "newest");
    EXPECT_EQ(settings.GetNumber(kSection, "LastPattern", -1), 0);
    EXPECT_EQ(settings.GetNumber(kSection, "NumPatterns", 0), 99) << "stays at 99";
    const Patterns listed = history.Load();
    ASSERT_EQ(listed.size(), 99u);
    // The order follows the slot numbers and not the age, so the newest pattern, now in slot 00,
    // comes last.
    EXPECT_EQ(listed.front(), "p98") << "from the highest slot down";
    EXPECT_EQ(listed.back(), "newest");
}

TEST(PatternHistoryTest, AListedPatternIsNotStoredAgainAndEmptySlotsAreLeftOut)
{
    kd::MemorySettingsStore settings;
    // Three slots are counted but slot 01 has no text, so Load skips it and returns two.
    settings.SetNumber(kSection, "NumPatterns", 3);
    settings.SetNumber(kSection, "LastPattern", 2);
    settings.SetString(kSection, "Pattern00", "Футбол");
    settings.SetString(kSection, "Pattern02", "Хоккей");
    PatternHistory history(settings, kSection);
    const Patterns listed = history.Load();
    EXPECT_EQ(listed, (Patterns {"Хоккей", "Футбол"}));

    EXPECT_FALSE(history.Add("Хоккей", listed));
    EXPECT_EQ(settings.GetNumber(kSection, "NumPatterns", 0), 3);
    EXPECT_TRUE(history.Add("хоккей", listed)) << "compared byte for byte";
    // The next slot follows LastPattern, 2 + 1 = 3; the gap at slot 01 is not filled.
    EXPECT_EQ(settings.GetString(kSection, "Pattern03", ""), "хоккей");
    EXPECT_EQ(settings.GetNumber(kSection, "NumPatterns", 0), 4);
}

TEST(PatternHistoryTest, AFirstPatternGoesIntoSlotZero)
{
    kd::MemorySettingsStore settings;
    PatternHistory history(settings, PatternHistory::kCatalogueSection);
    EXPECT_TRUE(history.Load().empty());
    // No LastPattern is stored yet, and the first pattern must still land in slot 00.
    history.Add("Тарковский", {});
    EXPECT_EQ(settings.GetString(PatternHistory::kCatalogueSection, "Pattern00", ""), "Тарковский");
    EXPECT_EQ(settings.GetNumber(PatternHistory::kCatalogueSection, "LastPattern", -1), 0);
    EXPECT_EQ(settings.GetNumber(PatternHistory::kCatalogueSection, "NumPatterns", 0), 1);
}

TEST(CatalogueSearchScopeTest, TheViewModeChoosesTheFirstScope)
{
    const auto& entries = CatalogueSearchScope::Entries();
    EXPECT_EQ(entries[0].viewMode, 2);
    EXPECT_EQ(entries[1].viewMode, 1);
    EXPECT_EQ(entries[2].viewMode, 3);
    struct Case {
        int viewMode;
        std::optional<std::size_t> entry;
    };
    // Modes 1 to 3 pick the entry with that view mode, so mode 2 gives entry 0. Modes 0 and 4 fall
    // back to entry 0, and modes outside 0 to 4 give none.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 0}, {3, 2}, {4, 0}, {5, std::nullopt}, {-1, std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(CatalogueSearchScope::EntryFor(c.viewMode), c.entry) << c.viewMode;
}

} // namespace
