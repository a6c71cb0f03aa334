// The filters dialog's list: where added filters go, what the buttons may do
// on each line, moves, removal, and keeping or giving up the list against
// the settings store.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/settings/MemorySettingsStore.h"
#include "views/logic/CKdFilter.h"
#include "views/logic/FilterListEditor.h"

namespace {

using Buttons = FilterListEditor::Buttons;

// The titles become filters in the given order, so a title's position is also its line in the
// editor.
std::vector<CKdFilter> Named(std::initializer_list<const char*> titles)
{
    std::vector<CKdFilter> filters;
    for (const char* title : titles)
        filters.emplace_back(title);
    return filters;
}

std::vector<std::string> Titles(const std::vector<CKdFilter>& filters)
{
    std::vector<std::string> titles;
    for (const CKdFilter& filter : filters)
        titles.push_back(filter.GetTitle());
    return titles;
}

// Reads the list back from the settings, so it shows what was really written and not what an
// editor holds at the moment.
std::vector<std::string> StoredTitles(const kd::SettingsStore& store)
{
    return Titles(CKdFilter::LoadListFromRegistry(store, CKdFilter::kViewSection));
}

TEST(FilterListEditorTest, OpeningStoresTheListAndSelectsTheFirstLine)
{
    kd::MemorySettingsStore store;
    // A leftover entry beyond the two lines about to be written. Opening must erase it, or it
    // would remain in the settings behind the shorter list.
    store.SetString(CKdFilter::kViewSection, "Filter005Title", "old");
    FilterListEditor editor(Named({"a", "b"}), store);
    EXPECT_EQ(StoredTitles(store), (std::vector<std::string> {"a", "b"}));
    EXPECT_FALSE(store.HasValue(CKdFilter::kViewSection, "Filter005Title"));
    EXPECT_EQ(editor.GetSelection(), 0);
    // The last two values are up and down: the first line cannot move up, but with a second line
    // below it can move down. The first two need just a selected line.
    EXPECT_EQ(editor.GetButtons(), (Buttons {true, true, false, true}));

    FilterListEditor none({}, store);
    EXPECT_EQ(none.GetSelection(), -1);
    EXPECT_EQ(none.GetButtons(), Buttons {});
}

TEST(FilterListEditorTest, TheButtonsFollowTheSelectedLine)
{
    kd::MemorySettingsStore store;
    FilterListEditor editor(Named({"a", "b", "c"}), store);
    struct Case {
        int line;
        Buttons buttons;
    };
    for (const Case& c : {Case {0, {true, true, false, true}}, Case {1, {true, true, true, true}},
                          Case {2, {true, true, true, false}}, Case {3, {}}, Case {-1, {}}}) {
        editor.Select(c.line);
        EXPECT_EQ(editor.GetButtons(), c.buttons) << c.line;
    }
    // A lone line is first and last at once, so it can move neither way.
    FilterListEditor single(Named({"a"}), store);
    EXPECT_EQ(single.GetButtons(), (Buttons {true, true, false, false}));
}

TEST(FilterListEditorTest, ANewFilterGoesBeforeTheSelectedOneOrToTheTop)
{
    kd::MemorySettingsStore store;
    FilterListEditor editor(Named({"a", "b", "c"}), store);
    editor.Select(2);
    // The new filter takes index 2 and pushes "c" to 3. The selection keeps its number and so
    // lands on the new filter.
    editor.Insert(CKdFilter("new"));
    EXPECT_EQ(Titles(editor.Filters()), (std::vector<std::string> {"a", "b", "new", "c"}));
    EXPECT_EQ(editor.GetSelection(), 2);

    editor.Select(-1);
    editor.Insert(CKdFilter("top"));
    EXPECT_EQ(editor.Filters().front().GetTitle(), "top");
    EXPECT_EQ(editor.GetSelection(), 0);

    // The list now has five lines, so 4 is the last one, "c", which the replacement changes
    // without moving the selection.
    editor.Select(4);
    editor.ReplaceSelection(CKdFilter("changed"));
    EXPECT_EQ(Titles(editor.Filters()), (std::vector<std::string> {"top", "a", "b", "new", "changed"}));
    EXPECT_EQ(editor.GetSelection(), 4);
}

TEST(FilterListEditorTest, MovesCarryTheSelectionAndStopAtTheEnds)
{
    kd::MemorySettingsStore store;
    FilterListEditor editor(Named({"a", "b", "c"}), store);
    editor.Select(2);
    editor.MoveUp();
    EXPECT_EQ(Titles(editor.Filters()), (std::vector<std::string> {"a", "c", "b"}));
    EXPECT_EQ(editor.GetSelection(), 1);
    EXPECT_TRUE(editor.GetButtons().down);
    editor.MoveUp();
    // "c" has already gone from 2 to 1 to 0, so this extra move must change neither the list nor
    // the selection.
    editor.MoveUp();
    EXPECT_EQ(Titles(editor.Filters()), (std::vector<std::string> {"c", "a", "b"}));
    EXPECT_EQ(editor.GetSelection(), 0);
    EXPECT_FALSE(editor.GetButtons().up);

    editor.MoveDown();
    EXPECT_TRUE(editor.GetButtons().up);
    editor.MoveDown();
    editor.MoveDown();
    EXPECT_EQ(Titles(editor.Filters()), (std::vector<std::string> {"a", "b", "c"}));
    EXPECT_EQ(editor.GetSelection(), 2);
}

TEST(FilterListEditorTest, RemovalSelectsTheLineBeforeAndAnEmptyListIsNotKept)
{
    kd::MemorySettingsStore store;
    FilterListEditor editor(Named({"a", "b", "c"}), store);
    editor.Select(2);
    editor.RemoveSelection();
    EXPECT_EQ(editor.GetSelection(), 1);
    editor.Select(0);
    editor.RemoveSelection();
    EXPECT_EQ(Titles(editor.Filters()), (std::vector<std::string> {"b"}));
    EXPECT_EQ(editor.GetSelection(), 0);
    editor.RemoveSelection();
    EXPECT_EQ(editor.GetSelection(), -1);
    EXPECT_EQ(editor.GetButtons(), Buttons {});

    // An empty list is refused, and the settings keep the three filters written when the editor
    // was opened.
    EXPECT_FALSE(editor.Confirm());
    EXPECT_EQ(StoredTitles(store), (std::vector<std::string> {"a", "b", "c"}));
}

TEST(FilterListEditorTest, KeepingWritesTheEditedListAndGivingUpReadsTheOpenedOneBack)
{
    kd::MemorySettingsStore store;
    std::vector<CKdFilter> opened = Named({"a", "b"});
    // The pattern contains a semicolon, so the comparison after the cancel also checks that such
    // text survives the settings.
    opened[1].Patterns() = {"X;Y"};
    FilterListEditor editor(opened, store);
    // Moving "a" down and inserting before it gives "b", "new", "a", clearly different from the
    // opened list, before the changes are given up.
    editor.MoveDown();
    editor.Insert(CKdFilter("new"));
    editor.Cancel();
    EXPECT_EQ(editor.Filters(), opened);
    EXPECT_EQ(editor.GetSelection(), 0);

    editor.Select(1);
    editor.RemoveSelection();
    editor.Insert(CKdFilter("new"));
    ASSERT_TRUE(editor.Confirm());
    EXPECT_EQ(StoredTitles(store), (std::vector<std::string> {"new", "a"}));
}

} // namespace
