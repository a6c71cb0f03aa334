// The list layout of the settings store: numbered entries rewritten whole.

#include <gtest/gtest.h>

#include "platform/settings/MemorySettingsStore.h"
#include "shell/NumberedList.h"

namespace {

TEST(NumberedListTest, RewriteDeletesTheSectionFirstSoRemovedEntriesLeaveNothing)
{
    kd::MemorySettingsStore store;
    const NumberedList list("Filters\\View", "NumFilters");
    // The callback gets the indexes 0 to 2 and writes the entries only; the count of 3 is stored
    // by Rewrite itself.
    list.Rewrite(store, 3, [&](int i) { store.SetString("Filters\\View", "Filter00" + std::to_string(i) + "Title", "x"); });
    // A value in a sub-section, to show that a rewrite also clears what lies below the list.
    store.SetNumber("Filters\\View\\Below", "Stray", 1);

    list.Rewrite(store, 1, [&](int i) { store.SetString("Filters\\View", "Filter00" + std::to_string(i) + "Title", "y"); });

    EXPECT_EQ(list.Count(store), 1);
    // Entries 001 and 002 of the first rewrite are gone, leaving one title and the count.
    EXPECT_EQ(store.EnumerateValues("Filters\\View"), (std::vector<std::string> {"Filter000Title", "NumFilters"}));
    EXPECT_TRUE(store.EnumerateSections("Filters\\View").empty());
}

TEST(NumberedListTest, AbsentOrNegativeCountIsZero)
{
    kd::MemorySettingsStore store;
    const NumberedList list("Bookmarks", "NumBookmarks");
    EXPECT_EQ(list.Count(store), 0);
    // A negative count reads as 0, so a loop up to it does not run.
    store.SetNumber("Bookmarks", "NumBookmarks", -5);
    EXPECT_EQ(list.Count(store), 0);
}

} // namespace
