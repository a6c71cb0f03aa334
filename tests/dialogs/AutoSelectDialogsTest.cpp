// The auto-selection choice dialogs and the settings dialog driven as a user
// would: what they put into the database and what they refuse.

#include <gtest/gtest.h>

#include <tuple>

#include <wx/checklst.h>

#include "core/CKdAusDirector.h"
#include "core/CKdBase.h"
#include "core/CKdCategory.h"
#include "core/CKdKernel.h"
#include "core/ShowMessageBox.h"
#include "dialogs/CKdAusChoiceDialog.h"
#include "dialogs/CKdAutoSelectDialog.h"
#include "tests/support/TestText.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/window/DialogScript.h"
#include "ui/TabStrip.h"

namespace {

using kd::test::DialogScript;
using kd::test::U;
using kd::test::Us;
using kd::test::W;
using kd::test::Ws;
using Kind = CKdAusChoiceDialog::Kind;

// Ticks or clears a line of a check list as a click on its box does.
std::function<void(wxWindow&)> Tick(const char* control, unsigned line, bool on)
{
    // The lambda runs later, while the script plays, so it copies its arguments. The control name
    // is copied as a pointer only and has to outlive the script, as a string literal does.
    return [control, line, on](wxWindow& dialog) {
        auto& list = XrcControl<wxCheckListBox>(control).In(dialog);
        // Check changes the box without sending an event, so the dialog would not learn of it; the
        // event a click would send is built by hand below.
        list.Check(line, on);
        wxCommandEvent event(wxEVT_CHECKLISTBOX, list.GetId());
        event.SetEventObject(&list);
        // Handlers of this event read the line from its integer.
        event.SetInt(static_cast<int>(line));
        // Handled at once, so the dialog has reacted before the next step runs.
        list.ProcessWindowEvent(event);
    };
}

// An editor that puts a fixed name in and says OK.
AusEntryEditors NamingEditors(std::string name)
{
    // Stands in for the director editor without opening a window, so a script that presses the
    // edit button gets no inner dialog to fill in. The second editor stays empty.
    return {[name](CKdAusDirector& director, wxWindow*) {
                director.SetName(W(name));
                // True is the answer for OK: the caller takes over the changed name.
                return true;
            },
            {}};
}

TEST(AusChoiceDialogTest, TitlesNeedOneCheckedAndJoinInCapitals)
{
    CKdBase database;
    // Already stored before the dialog opens, to show that new titles are added to the patterns
    // and do not replace them.
    database.Patterns() = Ws({"*ФУТБОЛ*"});
    CKdAusChoiceDialog dialog(Kind::Titles, Ws({"Новости", "Время"}), database, true, {}, nullptr);
    EXPECT_EQ(dialog.GetTitle().utf8_string(), "Автоматический выбор передач");
    DialogScript script;
    script.Screenshot("auto-select-titles-choice")
        .Do("untick both", [](wxWindow& shown) {
            // Lines start out ticked, so both have to be cleared before OK can be refused.
            Tick("ID_1354", 0, false)(shown);
            Tick("ID_1354", 1, false)(shown);
        })
        .Press("wxID_OK")
        .ExpectMessage("Необходимо, чтобы было отмечено хотя бы одно название!", kIdOk)
        .Do("tick Время again", Tick("ID_1354", 0, true))
        // Editing is offered in the encyclopedia views too.
        .Choose("ID_1354", 0)
        .Press("ID_3")
        .Do("the title's editor", [](wxWindow& input) {
            EXPECT_EQ(static_cast<wxDialog&>(input).GetTitle().utf8_string(), "Редактирование названия передачи");
        })
        .SetText("ID_1026", "Время новостей")
        .Press("wxID_OK")
        .Press("wxID_OK");
    EXPECT_EQ(script.Run(dialog), wxID_OK);
    EXPECT_EQ(Us(database.Patterns()), (std::vector<std::string> {"*ФУТБОЛ*", "ВРЕМЯ НОВОСТЕЙ"}));
}

TEST(AusChoiceDialogTest, DirectorsAreEditedInTheEditorInTheProgrammeViewsOnly)
{
    CKdBase database;
    {
        // The fourth argument is true for the encyclopedia views and false for the programme
        // views. For directors it decides whether the edit button is shown.
        CKdAusChoiceDialog dialog(Kind::Directors, Ws({"Гайдай"}), database, true, {}, nullptr);
        EXPECT_FALSE(CKdAusChoiceDialog::kEdit.In(dialog).IsShown());
    }
    // Neither line is ticked by the script, and both still reach the database because they start
    // out ticked.
    CKdAusChoiceDialog dialog(Kind::Directors, Ws({"Гайдай", "Рязанов, Эльдар"}), database, false,
                              NamingEditors("Гайдай, Леонид"), nullptr);
    DialogScript script;
    script.Choose("ID_1092", 0)
        .Press("ID_3")
        .Do("the line shows the edited name", [](wxWindow& shown) {
            EXPECT_EQ(XrcControl<wxCheckListBox>("ID_1092").In(shown).GetString(0).utf8_string(), "Гайдай, Леонид");
        })
        .Screenshot("auto-select-directors-choice")
        .Press("wxID_OK");
    EXPECT_EQ(script.Run(dialog), wxID_OK);
    std::vector<std::string> names;
    // Names are read in index order, so the comparison below checks their order as well as their
    // content.
    for (const auto& director : database.DirectorIdx().Entries())
        names.push_back(U(director->GetName(false)));
    EXPECT_EQ(names, (std::vector<std::string> {"Гайдай, Леонид", "Рязанов, Эльдар"}));
}

TEST(AusChoiceDialogTest, CancelLeavesTheDatabaseAlone)
{
    CKdBase database;
    // The list is not empty, so an empty movie index at the end shows that cancel kept the film
    // out.
    CKdAusChoiceDialog dialog(Kind::Films, Ws({"СОЛЯРИС [Тарковский, Андрей]"}), database, false, {}, nullptr);
    EXPECT_EQ(dialog.GetTitle().utf8_string(), "Автоматический выбор фильмов");
    DialogScript script;
    script.Press("wxID_CANCEL");
    EXPECT_EQ(script.Run(dialog), wxID_CANCEL);
    EXPECT_TRUE(database.MovieIdx().Entries().empty());
}

// Gives each test a kernel with three categories, only the first of them selected, and a database
// with two patterns. One selected category is enough to reach the refusal, since moving it away
// leaves none.
class AutoSelectDialogTest : public ::testing::Test {
protected:
    AutoSelectDialogTest()
    {
        for (const auto& [id, title, selected] :
             {std::tuple {1, "Фильмы", true}, std::tuple {2, "Сериалы", false}, std::tuple {3, "Спорт", false}}) {
            kernel_.GetCategories().push_back(
                std::make_unique<CKdCategory>(static_cast<std::uint8_t>(id), W(title), W(title), "", ""));
            // The category now belongs to the kernel's list, so it is reached through back().
            kernel_.GetCategories().back()->SetSelected(selected);
        }
        database_.Patterns() = Ws({"*ФУТБОЛ*", "Новости"});
    }

    // Declared in the fixture and not in the tests, so both outlive the dialogs that are given
    // them.
    CKdKernel kernel_;
    CKdBase database_;
};

TEST_F(AutoSelectDialogTest, KeepingWithoutACategoryIsRefusedOnTheCategoriesTab)
{
    CKdAutoSelectDialog dialog(kernel_, database_, nullptr, {}, {}, nullptr);
    const CKdAutoSelectDialog& shown = dialog;
    DialogScript script;
    script.Do("categories", [&dialog](wxWindow&) { dialog.ShowTab(CKdAutoSelectDialog::kCategories); })
        .Do("the films leave the chosen categories", [](wxWindow& window) {
              wxTreeCtrl& chosen = CKdAutoSelectDialog::kChosenCategories.In(window);
              wxTreeItemIdValue cookie;
              // The root's children are groups and the categories hang one level below, so
              // reaching a category takes two steps down.
              const wxTreeItemId group = chosen.GetFirstChild(chosen.GetRootItem(), cookie);
              // Nothing is selected yet, so there is nothing to move.
              EXPECT_FALSE(CKdAutoSelectDialog::kCategoryToAvailable.In(window).IsEnabled());
              chosen.SelectItem(group);
              // A group node is no category.
              EXPECT_FALSE(CKdAutoSelectDialog::kCategoryToAvailable.In(window).IsEnabled());
              // Selects the only chosen category. The ID_1077 press that follows moves it out and
              // leaves the dialog with none.
              chosen.SelectItem(chosen.GetFirstChild(group, cookie));
          })
        .Press("ID_1077")
        .Do("the other tab", [&dialog](wxWindow&) { dialog.ShowTab(CKdAutoSelectDialog::kStrings); })
        .Press("wxID_OK")
        .ExpectMessage("Необходимо задать хотя бы одну категорию!", kIdOk)
        .Do("the categories are shown", [&shown](wxWindow& window) {
            // OK was pressed on the strings tab, so the dialog itself has to switch back. Its tab
            // number, the strip and the visible page are checked separately because they could
            // disagree.
            EXPECT_EQ(shown.GetTab(), CKdAutoSelectDialog::kCategories);
            EXPECT_EQ(shown.GetTabStrip().GetSelection(), CKdAutoSelectDialog::kCategories);
            // IsShownOnScreen also looks at the parent windows, so it fails if the page around the
            // tree is hidden.
            EXPECT_TRUE(CKdAutoSelectDialog::kAvailableCategories.In(window).IsShownOnScreen());
        })
        .Press("wxID_CANCEL");
    EXPECT_EQ(script.Run(dialog), wxID_CANCEL);
    // The category had left the dialog's tree, yet cancel keeps it selected in the kernel.
    EXPECT_TRUE(kernel_.FindCategory(1, true)->IsSelected());
}

TEST_F(AutoSelectDialogTest, LinesAreAddedInOrderAndDuplicatesOnlySelected)
{
    CKdAutoSelectDialog dialog(kernel_, database_, nullptr, NamingEditors("Рязанов, Эльдар"), {}, nullptr);
    DialogScript script;
    // "новости" is refused because case is ignored when lines are compared. Later ID_4 opens a
    // line and OK confirms it unchanged, which is refused in the same way, as the line's own text
    // is already in the list.
    script.Do("strings", [&dialog](wxWindow&) { dialog.ShowTab(CKdAutoSelectDialog::kStrings); })
        .Do("no line, no change", [](wxWindow& window) {
            // Adding needs no selected line, whereas changing does.
            EXPECT_TRUE(CKdAutoSelectDialog::kAdd.In(window).IsEnabled());
            EXPECT_FALSE(CKdAutoSelectDialog::kChange.In(window).IsEnabled());
            EXPECT_FALSE(CKdAutoSelectDialog::kSelectAll.In(window).IsEnabled());
        })
        .Press("ID_3")
        .SetText("ID_1026", "новости")
        .Press("wxID_OK")
        .ExpectMessage("Такая строка уже находится в списке!", kIdOk)
        .Do("the listed line is selected",
            [](wxWindow& window) { EXPECT_EQ(CKdAutoSelectDialog::kStringLines.In(window).GetSelection(), 1); })
        .Press("ID_3")
        .SetText("ID_1026", "Кино")
        .Press("wxID_OK")
        .Press("ID_4")
        .Do("the edited line", [](wxWindow& input) {
            EXPECT_EQ(static_cast<wxDialog&>(input).GetTitle().utf8_string(), "Редактирование строки");
        })
        .Press("wxID_OK")
        .ExpectMessage("Такая строка уже находится в списке!", kIdOk)
        .Choose("ID_1127", 0)
        .Press("ID_5")
        .ExpectMessage("Строка будет удалена из списка. Продолжать?", kIdNo)
        .Press("ID_5")
        .ExpectMessage("Строка будет удалена из списка. Продолжать?", kIdYes)
        .Do("directors", [&dialog](wxWindow&) { dialog.ShowTab(CKdAutoSelectDialog::kDirectors); })
        .Press("ID_3")
        .SetCheck("ID_1251", false)
        .Press("wxID_OK");
    EXPECT_EQ(script.Run(dialog), wxID_OK);
    EXPECT_EQ(Us(database_.Patterns()), (std::vector<std::string> {"Кино", "Новости"}));
    ASSERT_EQ(database_.DirectorIdx().Entries().size(), 1u);
    EXPECT_EQ(U(database_.DirectorIdx().Entries()[0]->GetName(false)), "Рязанов, Эльдар");
    // The cleared box shows up as a single zero bit; the other options keep their ones.
    EXPECT_EQ(database_.GetAutoSelectFlags(), 0xFFDFFFFFu);
}

TEST_F(AutoSelectDialogTest, SelectingAllOnTheGeneralTabLeavesTheListOptions)
{
    CKdAutoSelectDialog dialog(kernel_, database_, nullptr, {}, {}, nullptr);
    DialogScript script;
    // No ShowTab comes before this press, so ID_7 acts on the tab the dialog opens with.
    script.Press("ID_7")
        .Do("the general boxes are clear", [](wxWindow& window) {
            EXPECT_FALSE(XrcControl<wxCheckBox>("ID_1261").In(window).GetValue());
            EXPECT_FALSE(XrcControl<wxCheckBox>("ID_1279").In(window).GetValue());
            // This is the box the test above clears on the directors tab. It must stay ticked,
            // since ID_7 reaches only the boxes of the current tab.
            EXPECT_TRUE(XrcControl<wxCheckBox>("ID_1251").In(window).GetValue());
        })
        .Press("wxID_OK");
    EXPECT_EQ(script.Run(dialog), wxID_OK);
    EXPECT_EQ(database_.GetAutoSelectFlags(), 0xFFC00003u);
}

} // namespace
