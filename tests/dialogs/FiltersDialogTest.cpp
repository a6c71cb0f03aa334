/*
 * Runs the dialog that lists the user's filters and checks which list is stored afterwards. The
 * fixture saves three filters to an in-memory settings store, each dialog loads its list from
 * there, and StoredTitles reads the store again after the script has closed the dialog. Moves and
 * removals reach the store only through OK, which is refused while the list is empty.
 */
#include "dialogs/CKdFiltersDialog.h"

#include <gtest/gtest.h>

#include "core/ShowMessageBox.h"
#include "platform/settings/MemorySettingsStore.h"
#include "tests/dialogs/DesignFolders.h"
#include "tests/dialogs/PaneLoading.h"
#include "tests/support/TestText.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/window/DialogScript.h"

namespace {

using kd::test::DesignFolders;
using kd::test::DialogScript;
using kd::test::U;
using kd::test::W;

// Loads from the settings and not from the dialog, so it shows what was really saved, in the saved
// order.
std::vector<std::string> StoredTitles(const kd::SettingsStore& settings)
{
    std::vector<std::string> titles;
    for (const CKdFilter& filter : CKdFilter::LoadListFromRegistry(settings, CKdFilter::kViewSection))
        titles.push_back(U(filter.GetTitle()));
    return titles;
}

class FiltersDialogTest : public ::testing::Test {
protected:
    FiltersDialogTest()
    {
        // The only filter with conditions of its own; its year 1960 is what the description test
        // looks for.
        CKdFilter films(W("Худ. фильмы"));
        films.Genres() = {8};
        films.SetInclude(CKdFilter::List::Genres, true);
        films.SetYearMin(1960);
        CKdFilter::SaveListToRegistry(settings, CKdFilter::kViewSection,
                                      {CKdFilter(W("Все передачи")), CKdFilter(W("Отмеченные")), films});
    }

    kd::MemorySettingsStore settings;
};

TEST_F(FiltersDialogTest, MovedAndRemovedFiltersAreKept)
{
    // The script does not press the change button, so this editor only has to exist; returning
    // false reports no change.
    const auto editor = [](CKdFilter&, wxWindow*) { return false; };
    CKdFiltersDialog dialog(settings, nullptr, nullptr, DesignFolders(), editor, nullptr);
    const CKdFiltersDialog& shown = dialog;
    DialogScript script;
    script.Choose("ID_1042", 2)
        .Do("the buttons of the last line", [](wxWindow& window) {
            // Row 2 is the last of three, so the filter can only move up.
            EXPECT_TRUE(CKdFiltersDialog::kUp.In(window).IsEnabled());
            EXPECT_FALSE(CKdFiltersDialog::kDown.In(window).IsEnabled());
        })
        .WaitUntil("the description shows", kd::test::AfterLoading([&] { return shown.GetDescriptionPane().IsShowingDocument(); }))
        .Do("describes the filter", [&](wxWindow&) {
            const std::string page = U(shown.GetDescriptionPane().GetDocument());
            EXPECT_NE(page.find("1960"), std::string::npos) << page;
        })
        .Screenshot("filters-list")
        .Press("ID_1043")
        .Choose("ID_1042", 2)
        .Press("ID_7")
        .ExpectMessage("Фильтр будет удалён из списка. Продолжать?", kIdYes)
        .Press("wxID_OK");
    EXPECT_EQ(script.Run(dialog), wxID_OK);
    // Худ. фильмы moves from row 2 to row 1, which pushes Отмеченные down to row 2, and choosing
    // row 2 again removes that one.
    EXPECT_EQ(StoredTitles(settings), (std::vector<std::string> {"Все передачи", "Худ. фильмы"}));
}

TEST_F(FiltersDialogTest, TheListShowsLongTitlesWhole)
{
    // Replaces the fixture's three filters, so row 1 below is the long title.
    CKdFilter::SaveListToRegistry(settings, CKdFilter::kViewSection,
                                  {CKdFilter(W("Все передачи")), CKdFilter(W("Документальные фильмы и передачи"))});
    CKdFiltersDialog dialog(settings, nullptr, nullptr, DesignFolders(), {}, nullptr);
    DialogScript script;
    script.Do("the longest title fits", [](wxWindow& window) {
              const wxListBox& list = CKdFiltersDialog::kList.In(window);
              // The comparison is strict: the visible width must exceed the text's width, not
              // merely equal it.
              EXPECT_GT(list.GetClientSize().GetWidth(), list.GetTextExtent(list.GetString(1)).GetWidth());
          })
        .Screenshot("filters-list-long-titles")
        .Press("wxID_CANCEL");
    EXPECT_EQ(script.Run(dialog), wxID_CANCEL);
}

TEST_F(FiltersDialogTest, AnEmptyListIsRefusedAndCancelKeepsTheListOfTheOpening)
{
    CKdFiltersDialog dialog(settings, nullptr, nullptr, DesignFolders(), {}, nullptr);
    DialogScript script;
    // No row is chosen between the removals, so the dialog must have one selected when it opens
    // and select another after each removal.
    for (int i = 0; i < 3; ++i)
        script.Press("ID_7").ExpectMessage("Фильтр будет удалён из списка. Продолжать?", kIdYes);
    script.Do("nothing left to change", [](wxWindow& window) {
              EXPECT_FALSE(CKdFiltersDialog::kChange.In(window).IsEnabled());
              EXPECT_FALSE(CKdFiltersDialog::kRemove.In(window).IsEnabled());
          })
        .Press("wxID_OK")
        .ExpectMessage("Необходимо, чтобы был определён по крайней мере один фильтр!", kIdOk)
        .Press("wxID_CANCEL");
    EXPECT_EQ(script.Run(dialog), wxID_CANCEL);
    // Three confirmed removals and a refused OK have left the stored list untouched.
    EXPECT_EQ(StoredTitles(settings), (std::vector<std::string> {"Все передачи", "Отмеченные", "Худ. фильмы"}));
}

} // namespace
