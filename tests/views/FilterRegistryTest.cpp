// The filter in the settings store: the stored texts, round trips, the
// defaults of missing values, and the grid's list of view filters.

#include <gtest/gtest.h>

#include "platform/settings/MemorySettingsStore.h"
#include "tests/support/TestText.h"
#include "views/logic/CKdFilter.h"
#include "views/logic/ViewFilterList.h"

namespace {

using kd::test::W;
using List = CKdFilter::List;

// Saves filters to a settings store held in memory and checks both the texts written and the
// filters read back. A filter's values lie under keys made of a three-digit index and a field
// name, such as Filter012Patterns, while NumFilters belongs to the list as a whole. Single filters
// come back through Reloaded, and lists through the static list functions of CKdFilter. The last
// two tests put ViewFilterList on top: Load has to come first, because the selected tab is judged
// against the filters it holds.
constexpr const char* kSection = "Filters\\Export";

CKdFilter Reloaded(const kd::MemorySettingsStore& store, int index)
{
    // The filter starts with another title, so a title that was not loaded would show in the
    // comparison.
    CKdFilter filter(W("прежний"));
    filter.LoadFromRegistry(store, kSection, index);
    return filter;
}

TEST(FilterRegistryTest, TheStoredTextsOfAFilter)
{
    CKdFilter filter(W("Мои каналы"));
    filter.Channels() = {1, 5};
    filter.SetInclude(List::Channels, true);
    kd::MemorySettingsStore store;
    filter.SaveToRegistry(store, kSection, 0);

    EXPECT_EQ(store.GetString(kSection, "Filter000Title", ""), W("Мои каналы"));
    EXPECT_EQ(store.GetNumber(kSection, "Filter000Mode", -1), 0);
    EXPECT_EQ(store.GetNumber(kSection, "Filter000AutoHideChannels", -1), 1);
    EXPECT_EQ(store.GetString(kSection, "Filter000Columns", ""), "1,2,3,4,5,6,11,12");
    // The sign in front is the include flag and the entries follow it. An empty excluding list is
    // therefore a bare "-", as for the categories and patterns here.
    EXPECT_EQ(store.GetString(kSection, "Filter000Channels", ""), "+1,5");
    EXPECT_EQ(store.GetString(kSection, "Filter000Categories", ""), "-");
    EXPECT_EQ(store.GetString(kSection, "Filter000Years", ""), "0;0");
    EXPECT_EQ(store.GetNumber(kSection, "Filter000Catalogue", -1), 0);
    EXPECT_EQ(store.GetString(kSection, "Filter000Patterns", ""), "-");
    // Saving one filter leaves the count alone; only saving a whole list writes it.
    EXPECT_FALSE(store.HasValue(kSection, "NumFilters"));
    EXPECT_EQ(Reloaded(store, 0), filter);
}

TEST(FilterRegistryTest, EveryFieldSurvivesARoundTripPatternsWithSeparatorsIncluded)
{
    CKdFilter filter(W("Всё сразу"));
    filter.Categories() = {10, 255};
    filter.Ratings() = {0, 6};
    filter.Statuses() = {8};
    filter.Genres() = {0, 22};
    filter.States() = {226};
    filter.Channels() = {9998};
    // 4000000000 is above the largest signed 32-bit number, 2147483647, so column numbers must be
    // written and read unsigned.
    filter.Columns() = {12, 1, 4000000000u};
    filter.Patterns() = {W("Брат; сестра"), "", W("c:\\кино")};
    for (const List list : {List::Categories, List::Statuses, List::States, List::Patterns})
        filter.SetInclude(list, true);
    filter.SetMovieMode(true);
    filter.SetAutoHideChannels(false);
    filter.SetYearMin(1950);
    filter.SetYearMax(2000);
    filter.SetCatalogue(CKdFilter::kClassical | CKdFilter::kNominated);

    kd::MemorySettingsStore store;
    filter.SaveToRegistry(store, kSection, 12);
    EXPECT_EQ(Reloaded(store, 12), filter);
    // A ";" inside a pattern is stored as "\;" and a backslash is doubled, which keeps the bare
    // ";" as separator. The empty second pattern remains as nothing between two separators.
    EXPECT_EQ(store.GetString(kSection, "Filter012Patterns", ""), W("+Брат\\; сестра;;c:\\\\кино"));
}

TEST(FilterRegistryTest, MissingValuesTakeTheirDefaults)
{
    kd::MemorySettingsStore store;
    CKdFilter held(W("прежний"));
    held.Channels() = {3};
    held.Patterns() = {"x"};
    held.SetInclude(List::Ratings, true);
    held.SetYearMin(1900);
    held.Columns() = {6};
    held.SetMovieMode(true);
    held.SetAutoHideChannels(false);
    // Nothing is stored under index 4, so each value takes the path for a missing one. Title,
    // years, modes and list entries fall back to those of a new filter.
    held.LoadFromRegistry(store, kSection, 4);

    CKdFilter expected;
    expected.Columns() = {6};                    // missing columns keep those held
    expected.SetInclude(List::Ratings, true);    // so does the flag of a missing list
    EXPECT_EQ(held, expected);
}

TEST(FilterRegistryTest, StoredTextsAsTheCLibraryReadsThem)
{
    struct Case {
        const char* years;
        std::uint32_t min;
        std::uint32_t max;
    };
    // Each half is read up to the first character that is no digit, and a half without a number
    // gives 0: "x;1960y" becomes 0 and 1960.
    const Case cases[] = {{"1950;0", 1950, 0}, {"", 0, 0}, {"1950", 1950, 0}, {";1960", 0, 1960}, {"x;1960y", 0, 1960}};
    for (const Case& c : cases) {
        kd::MemorySettingsStore store;
        store.SetString(kSection, "Filter000Years", c.years);
        // An empty entry and a word both read as 0, while the comma at the end adds none, which
        // gives 10, 0, 0, 12.
        store.SetString(kSection, "Filter000Genres", "+10,,x,12,");
        store.SetString(kSection, "Filter000Columns", "3,6");
        // A number other than 0 switches the mode on.
        store.SetNumber(kSection, "Filter000Mode", 7);
        const CKdFilter filter = Reloaded(store, 0);
        EXPECT_EQ(filter.GetYearMin(), c.min) << c.years;
        EXPECT_EQ(filter.GetYearMax(), c.max) << c.years;
        EXPECT_EQ(filter.Genres(), (std::vector<std::uint8_t> {10, 0, 0, 12}));
        EXPECT_TRUE(filter.GetInclude(List::Genres));
        EXPECT_EQ(filter.Columns(), (std::vector<std::uint32_t> {3, 6}));
        EXPECT_TRUE(filter.GetMovieMode());
    }
}

TEST(FilterRegistryTest, AListIsReplacedWhole)
{
    kd::MemorySettingsStore store;
    CKdFilter::SaveListToRegistry(store, kSection, {CKdFilter("a"), CKdFilter("b"), CKdFilter("c")});
    // The shorter list must also remove the filters stored beyond its end; otherwise the keys of
    // "b" and "c" would stay behind.
    CKdFilter::SaveListToRegistry(store, kSection, {CKdFilter("d")});
    EXPECT_EQ(CKdFilter::CountInRegistry(store, kSection), 1);
    EXPECT_FALSE(store.HasValue(kSection, "Filter001Title"));
    EXPECT_EQ(CKdFilter::LoadListFromRegistry(store, kSection), std::vector<CKdFilter> {CKdFilter("d")});
    // A negative count reads as an empty list.
    store.SetNumber(kSection, "NumFilters", -3);
    EXPECT_TRUE(CKdFilter::LoadListFromRegistry(store, kSection).empty());
}

TEST(ViewFilterListTest, NoViewFiltersGetTheDefaultSet)
{
    kd::MemorySettingsStore store;
    ViewFilterList list;
    // Before Load there are no filters, so there is no tab to select.
    EXPECT_EQ(list.SelectedIndex(store), -1);
    list.Load(store);
    ASSERT_EQ(list.Filters().size(), 5u);
    EXPECT_EQ(list.Filters()[1].GetTitle(), W("Отмеченные"));
    // The default set is written back to the store as well as kept in the object.
    EXPECT_EQ(store.GetNumber("Filters\\View", "NumFilters", 0), 5);

    // Filters that are there stay.
    CKdFilter::SaveListToRegistry(store, CKdFilter::kViewSection, {CKdFilter("one")});
    list.Load(store);
    EXPECT_EQ(list.Filters(), std::vector<CKdFilter> {CKdFilter("one")});
}

TEST(ViewFilterListTest, ARememberedTabBeyondTheListFallsBackToTheFirst)
{
    kd::MemorySettingsStore store;
    ViewFilterList list;
    list.Load(store);
    // With five filters the valid tabs are 0 to 4. 5, 99 and -1 lie outside and give 0.
    const std::pair<std::int32_t, int> cases[] = {{0, 0}, {4, 4}, {5, 0}, {99, 0}, {-1, 0}};
    for (const auto& [stored, selected] : cases) {
        store.SetNumber("Views\\General", "GridViewMode", stored);
        EXPECT_EQ(list.SelectedIndex(store), selected) << stored;
    }
}

} // namespace
