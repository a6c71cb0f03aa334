// The auto-selection settings of the running program on the demo database
// and encyclopedia: a topic chosen, a string added and a director through
// the director editor, kept, and the programmes they select marked by the
// analysis asked for afterwards; every tab left as a picture.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/treectrl.h>

#include "core/CKdBase.h"
#include "core/CKdTopic.h"
#include "core/ShowMessageBox.h"
#include "dialogs/CKdAutoSelectDialog.h"
#include "encyclopedia/CKdCatalogue.h"
#include "shell/CKdApp.h"
#include "tests/shell/frame/ShellFixture.h"
#include "tests/support/TestText.h"
#include "tests/support/window/DialogScript.h"
#include "ui/CommandIds.h"

namespace {

using kd::test::DialogScript;
using kd::test::ShellFixture;
using kd::test::U;
using kd::test::W;

// The mark AllAuto looks for: after the analysis the programmes picked by the settings must carry
// it, and the others must not.
constexpr std::uint8_t kAutoMark = 6;
// Дом кино, whose programmes are looked up in the encyclopedia.
constexpr std::uint16_t kFilmChannel = 19;

// Selects the leaf of that text under any group of the tree.
void SelectLeaf(wxWindow& dialog, const XrcControl<wxTreeCtrl>& control, const char* textUtf8)
{
    // Only two levels are walked, groups under the root and leaves under a group, so a group's own
    // caption never matches. The text must be equal as a whole, and the first match in tree order
    // wins.
    wxTreeCtrl& tree = control.In(dialog);
    wxTreeItemIdValue groups;
    for (wxTreeItemId group = tree.GetFirstChild(tree.GetRootItem(), groups); group.IsOk();
         group = tree.GetNextChild(tree.GetRootItem(), groups)) {
        // Each level keeps its own cookie; sharing one would make the inner walk spoil the
        // position of the outer.
        wxTreeItemIdValue leaves;
        for (wxTreeItemId leaf = tree.GetFirstChild(group, leaves); leaf.IsOk();
             leaf = tree.GetNextChild(group, leaves))
            if (tree.GetItemText(leaf).utf8_string() == textUtf8) {
                tree.SelectItem(leaf);
                return;
            }
    }
    // The failure is recorded but nothing is thrown, so a script that called this goes on with its
    // next step.
    ADD_FAILURE() << "no leaf " << textUtf8;
}

// Every category of the left tree over to the right one, one by one.
void ChooseEveryCategory(wxWindow& dialog)
{
    // Takes the first leaf of the first group each time and relies on the button removing it from
    // the left tree, along with a group left empty. With groups of two and one leaves, three
    // clicks empty the tree and the fourth round finds no group and returns.
    wxTreeCtrl& available = CKdAutoSelectDialog::kAvailableCategories.In(dialog);
    wxButton& toChosen = CKdAutoSelectDialog::kCategoryToChosen.In(dialog);
    // The bound turns a button that moves nothing into a failure instead of an endless loop. The
    // emptiness is noticed at the start of a round, so at most 299 leaves can pass.
    for (int guard = 0; guard < 300; ++guard) {
        wxTreeItemIdValue cookie;
        const wxTreeItemId group = available.GetFirstChild(available.GetRootItem(), cookie);
        if (!group.IsOk())
            return;
        available.SelectItem(available.GetFirstChild(group, cookie));
        // A fatal assertion leaves only this helper, not the test that runs it.
        ASSERT_TRUE(toChosen.IsEnabled());
        wxCommandEvent click(wxEVT_BUTTON, toChosen.GetId());
        click.SetEventObject(&toChosen);
        // The click is handled before this call returns, so the next round already sees the
        // changed tree.
        toChosen.ProcessWindowEvent(click);
    }
    ADD_FAILURE() << "the categories do not move";
}

class AutoSelectionWindowTest : public ShellFixture {
protected:
    // The marks of the programmes whose titles hold the text, on the channel
    // or on any.
    std::vector<int> MarksOf(const char* titleUtf8, std::uint16_t channel = 0) const
    {
        // Titles are compared in UTF-8, which is what the literals of this file are in. The list
        // is empty when no title holds the text.
        std::vector<int> marks;
        for (const auto& topic : shell_->GetDocument().GetDatabase()->Topics())
            if (U(topic->GetTitle()).find(titleUtf8) != std::string::npos
                && (channel == 0 || topic->GetChannel() == channel))
                marks.push_back(topic->GetMark());
        return marks;
    }
    static bool AllAuto(const std::vector<int>& marks)
    {
        // all_of is true for an empty range, so without the first condition a title missing from
        // the demo week would count as marked.
        return !marks.empty() && std::all_of(marks.begin(), marks.end(), [](int mark) { return mark == kAutoMark; });
    }
};

TEST_F(AutoSelectionWindowTest, TheKeptSettingsMarkTheDemoProgrammes)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    ASSERT_NE(shell_->GetApp().GetCatalogue(), nullptr);
    // The marks must be absent beforehand, or the same checks after the analysis would prove
    // nothing. An empty list passes here and fails there.
    ASSERT_FALSE(AllAuto(MarksOf("Иван Васильевич", kFilmChannel)));
    ASSERT_FALSE(AllAuto(MarksOf("Вечерний разговор")));

    const auto tab = [](int index) {
        // The index is captured by value because the step runs after tab has returned. The cast to
        // a reference throws if the window on top is another dialog.
        return [index](wxWindow& dialog) { dynamic_cast<CKdAutoSelectDialog&>(dialog).ShowTab(index); };
    };
    // The steps are collected first, since the dialog they work on does not exist until the
    // command given to RunAround opens it. Their order matters: a control is used after its tab is
    // shown, and the first two wxID_OK presses close the small editors, the last one the settings.
    DialogScript script;
    script.Screenshot("auto-select-general")
        .Do("categories", tab(CKdAutoSelectDialog::kCategories))
        .Do("films on the right", [](wxWindow& dialog) {
            SelectLeaf(dialog, CKdAutoSelectDialog::kAvailableCategories, "Кино");
        })
        .Press("ID_1076")
        .Screenshot("auto-select-categories")
        .Do("every category", ChooseEveryCategory)
        .Do("festivals", tab(CKdAutoSelectDialog::kFestivals))
        .Screenshot("auto-select-festivals")
        .Do("directors", tab(CKdAutoSelectDialog::kDirectors))
        .Press("ID_3")
        .SetText("ID_1187", " Гайдай ")
        .SetText("ID_1188", "Леонид")
        .Press("wxID_OK")
        .Screenshot("auto-select-directors")
        .Do("films", tab(CKdAutoSelectDialog::kMovies))
        .Screenshot("auto-select-films")
        .Do("topics", tab(CKdAutoSelectDialog::kTopics))
        .Do("choose the time travel", [](wxWindow& dialog) {
            SelectLeaf(dialog, CKdAutoSelectDialog::kAvailableTopics, "путешествие во времени");
        })
        .Press("ID_1076_TOPICS")
        .Screenshot("auto-select-topics")
        .Do("strings", tab(CKdAutoSelectDialog::kStrings))
        .Press("ID_3")
        .SetText("ID_1026", "Вечерний разговор")
        .Press("wxID_OK")
        .Screenshot("auto-select-strings")
        .Press("wxID_OK")
        .ExpectMessage("Вы изменили критерии автоматического выбора фильмов. Желаете ли Вы, чтобы был проведен анализ "
                       "программы телепередач с учётом внесённых изменений?",
                       kIdYes);
    script.RunAround([this] { shell_->ExecuteCommand(kCmdAutoSelection); });
    Pump();

    const CKdBase& database = *shell_->GetDocument().GetDatabase();
    // The database keeps its texts in the encoding W produces, so the UTF-8 literals are converted
    // before comparing.
    EXPECT_EQ(database.Keywords(), (std::vector<std::string> {W("путешествие во времени")}));
    EXPECT_EQ(database.Patterns(), (std::vector<std::string> {W("Вечерний разговор")}));
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(database.DirectorIdx().Entries().size(), 1u);
    // The surname was typed as " Гайдай " with a space on either side; the name comes back trimmed
    // and joined by a comma.
    EXPECT_EQ(U(database.DirectorIdx().Entries()[0]->GetName(false)), "Гайдай, Леонид");
    EXPECT_TRUE(shell_->GetDocument().IsModified());
    // The film of the topic through the encyclopedia's marks on the film
    // channel, the talk show through its title.
    EXPECT_TRUE(AllAuto(MarksOf("Иван Васильевич", kFilmChannel)))
        << ::testing::PrintToString(MarksOf("Иван Васильевич", kFilmChannel));
    EXPECT_TRUE(AllAuto(MarksOf("Вечерний разговор"))) << ::testing::PrintToString(MarksOf("Вечерний разговор"));
    // The counter-check: an analysis that marked everything would satisfy the two expectations
    // above but not this one.
    for (const int mark : MarksOf("Ток-шоу"))
        EXPECT_NE(mark, kAutoMark);
}

TEST_F(AutoSelectionWindowTest, GivingUpChangesNothing)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    const CKdBase& database = *shell_->GetDocument().GetDatabase();
    // Taken before the dialog opens, to compare with the flags after the check box was cleared and
    // the dialog cancelled.
    const std::uint32_t word = database.GetAutoSelectFlags();
    DialogScript script;
    // Two kinds of change are made, a check box and a string confirmed in its own editor with
    // wxID_OK. The closing wxID_CANCEL must drop both, including the string already accepted by
    // the inner window.
    script.SetCheck("ID_1261", false)
        .Do("a string", [](wxWindow& dialog) {
            dynamic_cast<CKdAutoSelectDialog&>(dialog).ShowTab(CKdAutoSelectDialog::kStrings);
        })
        .Press("ID_3")
        .SetText("ID_1026", "Новости")
        .Press("wxID_OK")
        .Press("wxID_CANCEL");
    script.RunAround([this] { shell_->ExecuteCommand(kCmdAutoSelection); });
    Pump();
    EXPECT_EQ(database.GetAutoSelectFlags(), word);
    EXPECT_TRUE(database.Patterns().empty());
}

} // namespace
