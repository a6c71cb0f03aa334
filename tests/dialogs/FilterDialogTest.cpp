// The filter editor as the user works it: items moved between the lists of
// a page, patterns added, changed and removed through the input dialog, the years and the
// exclude switches, the refusals of a filter without a title or with years
// out of order, and the export form without columns and honours. Each page
// is left as a picture in the test output.

#include "dialogs/CKdFilterDialog.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CKdCategory.h"
#include "core/ShowMessageBox.h"
#include "tests/dialogs/DialogKernel.h"
#include "tests/dialogs/FilterEditorSteps.h"
#include "tests/support/TestText.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/window/DialogScript.h"
#include "tests/support/window/TreeRows.h"
#include "ui/WxText.h"
#include "views/logic/FilterVocabulary.h"

namespace {

using kd::test::DialogKernel;
using kd::test::DialogScript;
using kd::test::U;
using kd::test::W;
using List = CKdFilter::List;

// Returns the heading under the tree's root item, followed by the heading's direct children in
// their order in the tree. The root item itself is left out and deeper levels are not visited, so
// expected lists in the tests start with the heading.
std::vector<std::string> Texts(const wxTreeCtrl& tree)
{
    std::vector<std::string> texts;
    wxTreeItemIdValue cookie;
    const wxTreeItemId root = tree.GetFirstChild(tree.GetRootItem(), cookie);
    // A tree without a heading gives an empty list; reading the text of an invalid item would be
    // an error.
    if (!root.IsOk())
        return texts;
    texts.push_back(tree.GetItemText(root).utf8_string());
    // The cookie can be used again because GetFirstChild starts a new enumeration, and the one
    // over the root item is not continued.
    for (wxTreeItemId item = tree.GetFirstChild(root, cookie); item.IsOk(); item = tree.GetNextChild(root, cookie))
        texts.push_back(tree.GetItemText(item).utf8_string());
    return texts;
}

// Reads the titles in tab order, so a comparison catches a missing tab as well as a misplaced one.
std::vector<std::string> TabTitles(wxWindow& dialog)
{
    std::vector<std::string> titles;
    const wxNotebook& tabs = CKdFilterDialog::kTabs.In(dialog);
    for (std::size_t tab = 0; tab < tabs.GetPageCount(); ++tab)
        titles.push_back(tabs.GetPageText(tab).utf8_string());
    return titles;
}

// Makes a script step. The title is captured by value because the step runs later, inside Run,
// when the argument is already gone.
std::function<void(wxWindow&)> ShowTab(std::string title)
{
    return [title](wxWindow& dialog) { kd::test::ShowFilterTab(dialog, title); };
}

// Makes a step that selects an item by its text. The text is copied, but the tree's name is kept
// as a pointer and must outlive the script, as a string literal does.
std::function<void(wxWindow&)> Select(const char* tree, std::string text)
{
    return [tree, text](wxWindow& dialog) { kd::test::SelectFilterItem(dialog, tree, text); };
}

class FilterDialogTest : public ::testing::Test {
protected:
    FilterDialogTest()
    {
        kernel_.Zone(1, "Москва")
            .Channel(1, 1, "Первый канал")
            .Channel(7, 1, "Спорт")
            .Channel(2450, 1, "Кино HD");
        // Channel 7 is the one entry that is not subscribed, so the channel page must leave it
        // out.
        kernel_.Entry(1, true, 1);
        kernel_.Entry(7, false, 2);
        kernel_.Entry(2450, true, 3);
        // The ids 1 and 10 differ from the positions in the list, so a filter that stored a row
        // instead of an id would be noticed.
        kernel_.kernel.GetCategories().push_back(std::make_unique<CKdCategory>(1, W("Фильмы"), W("Фильмы"), "", ""));
        kernel_.kernel.GetCategories().push_back(std::make_unique<CKdCategory>(10, W("Сериалы"), W("Сериалы"), "", ""));
        filter_.SetTitle(W("Кино"));
        filter_.SetMovieMode(true);
        // Column 7 is a film column, while 2 and 11 also exist in the standard mode; the tests of
        // the mode switch depend on this mix.
        filter_.Columns() = {2, 7, 11};
    }

    DialogKernel kernel_;
    CKdFilter filter_;
};

// Visits all nine tabs in one session and reads the filter after OK. Categories and genres keep
// their include flag, while the exclude box ID_1082 is ticked for the channels, so both outcomes
// of the flag are covered.
TEST_F(FilterDialogTest, WhatIsChosenOnEveryPageReachesTheFilterOnConfirming)
{
    CKdFilterDialog dialog(filter_, &kernel_.kernel, &kernel_.database, false, nullptr);
    DialogScript script;
    script.Do("the tabs of a film filter", [](wxWindow& window) {
              EXPECT_EQ(TabTitles(window), (std::vector<std::string> {"Колонки", "Категории", "Телеканалы", "Рейтинги",
                                                                       "Состояния", "Текст", "Жанры", "Страны",
                                                                       "Дополнительно"}));
              // The lists' rows are two pixels taller than the toolkit's.
              for (const char* name : {"ID_1100", "ID_1095"}) {
                  // ID_1100 holds the columns on offer and ID_1095 the chosen ones.
                  const wxTreeCtrl& tree = XrcControl<wxTreeCtrl>(name).In(window);
                  EXPECT_EQ(kd::test::RowHeight(tree), kd::test::ToolkitRowHeight(tree) + 2) << name;
              }
          })
        .Screenshot("filter-editor-columns")
        .Do("the categories", ShowTab("Категории"))
        .Do("a category", Select("ID_1083", "Сериалы"))
        .Press("ID_1076_1")
        .Screenshot("filter-editor-categories")
        .Do("the channels", ShowTab("Телеканалы"))
        .Do("only subscribed channels are offered", [](wxWindow& window) {
            // Спорт is missing because it is not subscribed. Кино HD stands before Первый канал
            // although its number, 2450, is the higher one, so the rows do not follow the channel
            // numbers.
            EXPECT_EQ(Texts(XrcControl<wxTreeCtrl>("ID_1078").In(window)),
                      (std::vector<std::string> {"Подписанные каналы", "Кино HD", "Первый канал"}));
            // No channel has been picked yet, so there is nothing to move; the next step selects
            // one before it presses this button.
            EXPECT_FALSE(XrcControl<wxButton>("ID_1076_2").In(window).IsEnabled());
        })
        .Do("a channel", Select("ID_1078", "Кино HD"))
        .Press("ID_1076_2")
        .SetCheck("ID_1082", true)
        .Screenshot("filter-editor-channels")
        .Do("the marks", ShowTab("Рейтинги"))
        .Screenshot("filter-editor-marks")
        .Do("the load states", ShowTab("Состояния"))
        .Screenshot("filter-editor-states")
        .Do("the patterns", ShowTab("Текст"))
        .Press("ID_1242")
        .SetText("ID_1026", "мир")
        .Press("wxID_OK")
        .Press("ID_1242")
        .SetText("ID_1026", "Война")
        .Press("wxID_OK")
        .Do("the patterns upper-cased", [](wxWindow& window) {
            // The patterns keep the order in which they were added: МИР stays first although ВОЙНА
            // comes earlier in the alphabet.
            const wxListBox& list = CKdFilterDialog::kPatterns.In(window);
            EXPECT_EQ(list.GetString(0).utf8_string(), "МИР");
            EXPECT_EQ(list.GetString(1).utf8_string(), "ВОЙНА");
            // The newest pattern becomes the selected one, which is why the script chooses row 0
            // before it changes the first pattern.
            EXPECT_EQ(list.GetSelection(), 1);
        })
        .Screenshot("filter-editor-text")
        .Choose("ID_1243", 0)
        .Press("ID_1241")
        .Do("the pattern to change", [](wxWindow& input) {
            // The step receives the window on top, here the input dialog and not the editor. The
            // same dialog serves adding and changing, so its caption and the filled-in line show
            // that it was opened for a change.
            EXPECT_EQ(input.GetLabel().utf8_string(), "Редактирование образца");
            EXPECT_EQ(XrcControl<wxTextCtrl>("ID_1026").In(input).GetValue().utf8_string(), "МИР");
        })
        .SetText("ID_1026", "мир и дружба")
        .Press("wxID_OK")
        .Do("the changed pattern", [](wxWindow& window) {
            // The changed text is upper-cased like an added one and stays in row 0. The removal
            // that follows relies on that row still being selected.
            EXPECT_EQ(CKdFilterDialog::kPatterns.In(window).GetString(0).utf8_string(), "МИР И ДРУЖБА");
        })
        .Press("ID_1240")
        .ExpectMessage("Образец будет удалён из списка. Продолжать?", kIdYes)
        .Do("the genres", ShowTab("Жанры"))
        .Do("a genre", Select("ID_1094", "Драма"))
        .Press("ID_1076_6")
        .Do("the genre is chosen", [](wxWindow& window) {
            // The chosen genre appears under its group's heading, so the heading comes with it
            // into a list that had no such item chosen.
            EXPECT_EQ(Texts(XrcControl<wxTreeCtrl>("ID_1096").In(window)),
                      (std::vector<std::string> {"Жанры фильмов", "Драма"}));
            // The counterpart of the button just pressed is enabled at once, without another click
            // on the moved genre.
            EXPECT_TRUE(XrcControl<wxButton>("ID_1077_6").In(window).IsEnabled());
        })
        .Screenshot("filter-editor-genres")
        .Do("the countries", ShowTab("Страны"))
        .Screenshot("filter-editor-countries")
        .Do("the years and honours", ShowTab("Дополнительно"))
        .SetCheck("ID_1298", true)
        .SetText("ID_1301", "1960")
        .SetText("ID_1303", "1980")
        .SetCheck("ID_1372", true)
        .Do("only the range takes years", [](wxWindow& window) {
            // ID_1298 picks the range of years, so the range's field can be edited while the field
            // of another choice stays disabled.
            EXPECT_TRUE(CKdFilterDialog::kYears[1].In(window).IsEnabled());
            EXPECT_FALSE(CKdFilterDialog::kYears[2].In(window).IsEnabled());
        })
        .Screenshot("filter-editor-additional")
        .Press("wxID_OK");
    EXPECT_EQ(script.Run(dialog), wxID_OK);

    EXPECT_EQ(U(filter_.GetTitle()), "Кино");
    // Сериалы was created with id 10, and that id is stored, not its row.
    EXPECT_EQ(filter_.Categories(), (std::vector<std::uint8_t> {10}));
    EXPECT_TRUE(filter_.GetInclude(List::Categories));
    EXPECT_EQ(filter_.Channels(), (std::vector<std::uint16_t> {2450}));
    EXPECT_FALSE(filter_.GetInclude(List::Channels));
    // Two patterns went in; the first became МИР И ДРУЖБА and was then removed, which leaves the
    // second alone.
    EXPECT_EQ(filter_.Patterns(), (std::vector<std::string> {W("ВОЙНА")}));
    // 8 is the number of Драма in the genre vocabulary.
    EXPECT_EQ(filter_.Genres(), (std::vector<std::uint8_t> {8}));
    EXPECT_TRUE(filter_.GetInclude(List::Genres));
    EXPECT_EQ(filter_.GetYearMin(), 1960u);
    EXPECT_EQ(filter_.GetYearMax(), 1980u);
    // The box ID_1372 is the only honour ticked, and it sets just this bit.
    EXPECT_EQ(filter_.GetCatalogue(), 0x08u);
    // The columns page was shown but not changed, so the list must come back in the same order.
    EXPECT_EQ(filter_.Columns(), (std::vector<std::uint32_t> {2, 7, 11}));
}

TEST_F(FilterDialogTest, AFilterWithoutTitleOrWithYearsOutOfOrderIsRefusedAndLeftAsItWas)
{
    // The dialog writes to the filter it was given, so the years are compared with a copy taken
    // before it opens.
    const CKdFilter before = filter_;
    CKdFilterDialog dialog(filter_, &kernel_.kernel, &kernel_.database, false, nullptr);
    DialogScript script;
    script.SetText("ID_1075", "")
        .Press("wxID_OK")
        .ExpectMessage("Необходимо указать название фильтра!", kIdOk)
        .SetText("ID_1075", "Старое кино")
        .Do("the years", ShowTab("Дополнительно"))
        .SetCheck("ID_1298", true)
        .SetText("ID_1301", "1990")
        .SetText("ID_1303", "1980")
        .Do("another tab", ShowTab("Текст"))
        .Press("wxID_OK")
        .ExpectMessage("Необходимо указать корректный год!", kIdOk)
        .Do("the years are brought up", [](wxWindow& window) {
            // The years 1990 to 1980 were entered on one tab and OK was pressed from Текст. The
            // refusal must lead the user back to the tab with the wrong field and not leave the
            // message unexplained.
            EXPECT_EQ(TabTitles(window)[CKdFilterDialog::kTabs.In(window).GetSelection()], "Дополнительно");
        })
        .Press("wxID_CANCEL");
    EXPECT_EQ(script.Run(dialog), wxID_CANCEL);
    // Старое кино was typed and passed the title check, but Cancel discards it along with the
    // years.
    EXPECT_EQ(U(filter_.GetTitle()), "Кино");
    EXPECT_EQ(filter_.GetYearMin(), before.GetYearMin());
    EXPECT_EQ(filter_.GetYearMax(), before.GetYearMax());
}

TEST_F(FilterDialogTest, AnExportFilterHasNeitherColumnsNorHonoursAndTheStandardModeDropsTheFilmTabs)
{
    // The export form shows no honours, so these bits cannot be edited there and must survive OK
    // unchanged.
    filter_.SetCatalogue(0x03);
    CKdFilterDialog dialog(filter_, &kernel_.kernel, &kernel_.database, true, nullptr);
    DialogScript script;
    script.Do("the years without honours", ShowTab("Дополнительно"))
        .Do("no honours", [](wxWindow& window) { EXPECT_FALSE(CKdFilterDialog::kHonours.In(window).IsShown()); })
        .Screenshot("filter-editor-export-additional")
        .Choose("ID_1295", 1)
        .Do("the tabs of the standard mode", [](wxWindow& window) {
            // Of the nine tabs of a film filter, the export form leaves out Колонки, and the
            // standard mode drops Жанры, Страны and Дополнительно, which leaves five.
            EXPECT_EQ(TabTitles(window),
                      (std::vector<std::string> {"Категории", "Телеканалы", "Рейтинги", "Состояния", "Текст"}));
        })
        .Screenshot("filter-editor-export-standard")
        .Press("wxID_OK");
    EXPECT_EQ(script.Run(dialog), wxID_OK);
    EXPECT_FALSE(filter_.GetMovieMode());
    // Column 7 stays although the mode is now standard: without a columns page the export form
    // leaves the list alone.
    EXPECT_EQ(filter_.Columns(), (std::vector<std::uint32_t> {2, 7, 11}));
    EXPECT_EQ(filter_.GetCatalogue(), 0x03u);
}

TEST_F(FilterDialogTest, TheStandardModeTakesTheFilmColumnsAndTheAdvancedOneOffersThemAgain)
{
    CKdFilterDialog dialog(filter_, &kernel_.kernel, &kernel_.database, false, nullptr);
    // Reads the tree afresh at each call, since the chosen columns change between the steps.
    const auto chosenColumns = [](wxWindow& window) { return Texts(XrcControl<wxTreeCtrl>("ID_1095").In(window)); };
    DialogScript script;
    script.Choose("ID_1295", 1)
        .Do("the year column is gone", [&](wxWindow& window) {
            // Of the columns 2, 7 and 11 the standard mode keeps 2 and 11, in their old order.
            EXPECT_EQ(chosenColumns(window), (std::vector<std::string> {"Стандартные колонки", U(GetColumnName(2)),
                                                                         U(GetColumnName(11))}));
        })
        .Choose("ID_1295", 0)
        .Do("the year column is offered", Select("ID_1100", U(GetColumnName(7))))
        .Press("ID_1076_0")
        .Do("and goes last", [&](wxWindow& window) {
            // Going back to the advanced mode only offers column 7 again. Once added it goes to
            // the end, so the order is now 2, 11, 7.
            EXPECT_EQ(chosenColumns(window).back(), U(GetColumnName(7)));
            // The moved column is selected and last, so it can go up but not down.
            EXPECT_TRUE(CKdFilterDialog::kColumnUp.In(window).IsEnabled());
            EXPECT_FALSE(CKdFilterDialog::kColumnDown.In(window).IsEnabled());
        })
        .Press("ID_3")
        .Press("wxID_OK");
    EXPECT_EQ(script.Run(dialog), wxID_OK);
    // ID_3 moved column 7 up one place, from 2, 11, 7 to 2, 7, 11, so the round trip ends with the
    // opening order.
    EXPECT_EQ(filter_.Columns(), (std::vector<std::uint32_t> {2, 7, 11}));
}

} // namespace
