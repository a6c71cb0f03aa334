// The list layouts of the settings store: numbered entries rewritten whole,
// and the signed number-list text of the filters.

#include <gtest/gtest.h>

#include "platform/settings/MemorySettingsStore.h"
#include "shell/NumberedList.h"
#include "shell/SignedListText.h"

namespace {

TEST(NumberedListTest, RewriteDeletesTheSectionFirstSoRemovedEntriesLeaveNothing)
{
    kd::MemorySettingsStore store;
    const NumberedList list("Filters\\View", "NumFilters");
    list.Rewrite(store, 3, [&](int i) { store.SetString("Filters\\View", "Filter00" + std::to_string(i) + "Title", "x"); });
    store.SetNumber("Filters\\View\\Below", "Stray", 1);

    list.Rewrite(store, 1, [&](int i) { store.SetString("Filters\\View", "Filter00" + std::to_string(i) + "Title", "y"); });

    EXPECT_EQ(list.Count(store), 1);
    EXPECT_EQ(store.EnumerateValues("Filters\\View"), (std::vector<std::string> {"Filter000Title", "NumFilters"}));
    EXPECT_TRUE(store.EnumerateSections("Filters\\View").empty());
}

TEST(NumberedListTest, AbsentOrNegativeCountIsZero)
{
    kd::MemorySettingsStore store;
    const NumberedList list("Bookmarks", "NumBookmarks");
    EXPECT_EQ(list.Count(store), 0);
    store.SetNumber("Bookmarks", "NumBookmarks", -5);
    EXPECT_EQ(list.Count(store), 0);
}

TEST(SignedListTextTest, FormatsSignAndValues)
{
    const std::vector<std::int32_t> values {1, 2, 3};
    EXPECT_EQ(SignedListText::Format(true, values), "+1,2,3");
    EXPECT_EQ(SignedListText::Format(false, std::vector<std::int32_t> {7}), "-7");
    EXPECT_EQ(SignedListText::Format(true, {}), "+");
    const std::vector<std::string> patterns {"a b", "", "c"};
    EXPECT_EQ(SignedListText::FormatTexts(false, patterns), "-a b;;c");
}

TEST(SignedListTextTest, ParsesAsTheCLibraryReadsNumbers)
{
    struct Case {
        const char* text;
        bool include;
        std::vector<std::int32_t> values;
    };
    const Case cases[] = {
        {"+1,2,3", true, {1, 2, 3}},
        {"-7", false, {7}},
        {"+", true, {}},
        {"x1,2", false, {1, 2}},      // only "+" includes
        {"+1,2,", true, {1, 2}},      // an empty last piece is dropped
        {"+1,,2", true, {1, 0, 2}},   // an empty inner piece reads 0
        {"+,", true, {0}},
        {"+ 12ab,x,-3", true, {12, 0, -3}},
        {"+99999999999", true, {2147483647}},
    };
    for (const Case& c : cases) {
        const auto parsed = SignedListText::Parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->include, c.include) << c.text;
        EXPECT_EQ(parsed->values, c.values) << c.text;
    }
    EXPECT_FALSE(SignedListText::Parse(""));
}

TEST(SignedListTextTest, PatternsRoundTripAndKeepEmptyInnerPieces)
{
    const std::vector<std::string> patterns {"one", "", "two words"};
    const auto parsed = SignedListText::ParseTexts(SignedListText::FormatTexts(true, patterns));
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->include);
    EXPECT_EQ(parsed->values, patterns);
    EXPECT_EQ(SignedListText::SplitNumbers("11,2,3"), (std::vector<std::int32_t> {11, 2, 3})); // columns: no sign
}

} // namespace
