/*
 * Drives an options sheet with a tree of pages through a scripted user and checks which pages are
 * written, in what order, and what a refusal or Cancel leaves behind. The NumberPage objects share
 * one store and one log: a page writes its value to the store and its key to the log, or logs a
 * refusal and leaves the store alone. DialogScript collects steps that run once Run gets the
 * sheet, so expectations inside the steps see the open dialog and those after Run see the final
 * result.
 */
#include "options/CKdTreePropertySheet.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include "core/ShowMessageBox.h"
#include "tests/options/TestPages.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/window/DialogScript.h"

namespace {

using kd::test::DialogScript;

// The number pages use this same control id, so a lookup has to start at one page, as with the
// active page below, and not at the sheet.
const XrcControl<wxTextCtrl> kNumber {"ID_90110"};

TEST(OptionsSheetTest, OkWritesTheShownPagesInOrderAndStopsAtTheFirstRefusal)
{
    std::map<std::string, std::string> store;
    std::vector<std::string> applied;
    // The pages keep references to store and applied, which are therefore declared before the
    // sheet and outlive it.
    CKdTreePropertySheet sheet("Опции", "usage_settings.htm", nullptr);
    sheet.AddPage(std::make_unique<NumberPage>(90101, "Общие", "general", false, store, applied));
    sheet.AddPage(std::make_unique<NumberPage>(90102, "Общие::Базы", "bases", true, store, applied));
    sheet.AddPage(std::make_unique<NumberPage>(90103, "Сеть", "network", false, store, applied));
    sheet.AddPage(std::make_unique<NumberPage>(90104, "Вид::Цвета", "colours", false, store, applied));
    wxTreebook& book = CKdTreePropertySheet::kBook.In(sheet);
    wxButton& apply = CKdTreePropertySheet::kApply.In(sheet);

    DialogScript script;
    script
        .Do("the tree puts each page under its node",
            [&](wxWindow&) {
                // Four pages give five nodes: "Вид" is named just as a parent in "Вид::Цвета", so
                // it gets a node at index 3 without a page, and "Цвета" has 3 as its parent. The
                // count is asserted because the loop reads up to index 4.
                ASSERT_EQ(book.GetPageCount(), 5u);
                const char* labels[] = {"Общие", "Базы", "Сеть", "Вид", "Цвета"};
                const int parents[] = {wxNOT_FOUND, 0, wxNOT_FOUND, wxNOT_FOUND, 3};
                for (std::size_t i = 0; i < 5; ++i) {
                    EXPECT_EQ(book.GetPageText(i).utf8_string(), labels[i]);
                    EXPECT_EQ(book.GetPageParent(i), parents[i]) << i;
                }
                EXPECT_EQ(book.GetPage(3), nullptr);
                EXPECT_EQ(sheet.GetActivePage()->GetPageId(), 90101);
                // Filling the page on its first showing is no change.
                EXPECT_FALSE(apply.IsEnabled());
            })
        .Screenshot("options-first-page")
        .SetText("ID_90110", "7")
        .Do("a change enables Apply", [&](wxWindow&) { EXPECT_TRUE(apply.IsEnabled()); })
        .Do("choose the page of the bases", [&](wxWindow&) { book.SetSelection(1); })
        .SetText("ID_90110", "0")
        .Do("Apply stays enabled", [&](wxWindow&) { EXPECT_TRUE(apply.IsEnabled()); })
        .Screenshot("options-second-page")
        .Press("wxID_OK")
        .ExpectMessage("Укажите число больше нуля!", kIdOk)
        .Do("the first page is written, the refusing one is not and keeps the focus",
            [&](wxWindow& shown) {
                EXPECT_TRUE(static_cast<wxDialog&>(shown).IsModal());
                EXPECT_EQ(applied, (std::vector<std::string> {"general", "bases refused"}));
                // The refused 0 stays out of the store, while the earlier write of "general" is
                // not undone.
                EXPECT_EQ(store, (std::map<std::string, std::string> {{"general", "7"}}));
                EXPECT_EQ(sheet.GetActivePage()->GetPageId(), 90102);
                EXPECT_EQ(wxWindow::FindFocus(), static_cast<wxWindow*>(&kNumber.In(*sheet.GetActivePage())));
            })
        .SetText("ID_90110", "12")
        .Press("ID_12321")
        .Do("Apply writes both and is disabled again",
            [&](wxWindow&) {
                EXPECT_EQ(store["bases"], "12");
                EXPECT_FALSE(apply.IsEnabled());
            })
        .Do("choose the node of the colours", [&](wxWindow&) { book.SetSelection(3); })
        // While the book changes pages none is active.
        .WaitUntil("its first page shows",
                   [&] { return sheet.GetActivePage() != nullptr && sheet.GetActivePage()->GetPageId() == 90104; })
        .Press("wxID_OK");
    EXPECT_EQ(script.Run(sheet), wxID_OK);
    // The network page was never shown: it wrote nothing.
    EXPECT_EQ(applied, (std::vector<std::string> {"general", "bases refused", "general", "bases", "general", "bases",
                                                  "colours"}));
    // "colours" was shown but not edited, so it is stored with the 1 its page fills in for a
    // missing key.
    EXPECT_EQ(store, (std::map<std::string, std::string> {{"general", "7"}, {"bases", "12"}, {"colours", "1"}}));
}

TEST(OptionsSheetTest, CancelWritesNothing)
{
    std::map<std::string, std::string> store;
    std::vector<std::string> applied;
    // The last argument is the index of the page to open with: 1 selects 90102.
    CKdTreePropertySheet sheet("Опции", "", nullptr, 1);
    sheet.AddPage(std::make_unique<NumberPage>(90101, "Общие", "general", false, store, applied));
    sheet.AddPage(std::make_unique<NumberPage>(90102, "Общие::Базы", "bases", true, store, applied));
    DialogScript script;
    script
        .Do("the start page shows",
            [&](wxWindow& shown) {
                EXPECT_EQ(sheet.GetActivePage()->GetPageId(), 90102);
                EXPECT_FALSE(CKdTreePropertySheet::kHelp.In(shown).IsEnabled());
            })
        .SetText("ID_90110", "3")
        .Press("wxID_CANCEL");
    EXPECT_EQ(script.Run(sheet), wxID_CANCEL);
    EXPECT_FALSE(sheet.GetPage(0).WasShown());
    // NumberPage logs refusals too, so an empty log means OnApply ran on neither page, though the
    // 3 would have been accepted.
    EXPECT_TRUE(applied.empty());
    EXPECT_TRUE(store.empty());
}

} // namespace
