// The repeat-broadcast search as the running program opens it from the grid
// on the demo week: the search mode comes from the settings and goes back
// to them, and the programme chosen on the last page is shown in the grid.

#include <string>

#include <gtest/gtest.h>

#include <wx/grid.h>
#include <wx/treectrl.h>

#include "core/CKdBase.h"
#include "core/CKdTopic.h"
#include "core/RegistrySettings.h"
#include "options/CKdDuplicatesProcessPage.h"
#include "options/CKdDuplicatesResultPage.h"
#include "options/CKdPropertySheet.h"
#include "platform/text/Cp1251.h"
#include "tests/shell/frame/ShellFixture.h"
#include "tests/support/TestText.h"
#include "tests/support/window/DialogScript.h"
#include "ui/CommandIds.h"
#include "views/CKdGridView.h"

namespace {

using kd::test::DialogScript;
using kd::test::ShellFixture;
using kd::test::U;

class RepeatSearchWindowTest : public ShellFixture {};

// The first programme of the grid that is shown again somewhere in the week.
int RowWithRepeats(ProgrammeGrid& grid, const CKdBase& database)
{
    for (std::size_t row = 0; row < grid.GetModel().GetRowCount(); ++row) {
        const CKdTopic* topic = grid.GetRowProgramme(static_cast<int>(row));
        if (topic == nullptr)
            continue;
        for (const auto& other : database.Topics())
            if (other.get() != topic && other->GetTitle() == topic->GetTitle() && other->GetDay() != topic->GetDay())
                return static_cast<int>(row);
    }
    return -1;
}

TEST_F(RepeatSearchWindowTest, TheChosenRepeatIsShownAndTheModeIsKept)
{
    settings_.SetNumber("Views\\General", "TreeViewMode", 2);
    ASSERT_TRUE(Start(DemoDatabase()));
    CKdGridView* view = shell_->GetFrame()->GetGridView();
    ASSERT_NE(view, nullptr);
    ProgrammeGrid& grid = view->GetLogic();
    LetItPaint();
    const int row = RowWithRepeats(grid, *shell_->GetDocument().GetDatabase());
    ASSERT_GE(row, 0);
    view->GetGrid()->SetGridCursor(row, 0);
    LetItPaint();
    const CKdTopic* sample = grid.GetRowProgramme(row);
    ASSERT_EQ(grid.GetFocusProgramme(), sample);
    const std::string title = U(kd::ToUpper(sample->GetTitle()));

    std::string chosenLine;
    DialogScript script;
    script.SetCheck("ID_1352", true)
        .Press("ID_12324")
        .WaitUntil("the search ended",
                   [] {
                       for (wxWindow* window : wxTopLevelWindows)
                           if (auto* sheet = dynamic_cast<CKdPropertySheet*>(window); sheet && sheet->GetActivePage())
                               if (auto* page = dynamic_cast<CKdDuplicatesProcessPage*>(sheet->GetActivePage()))
                                   return !page->IsSearching();
                       return false;
                   })
        .Press("ID_12324")
        .Do("a repeat is chosen",
            [&](wxWindow& shown) {
                wxTreeCtrl& tree = CKdDuplicatesResultPage::kTree.In(shown);
                const wxTreeItemId last = tree.GetLastChild(tree.GetRootItem());
                ASSERT_TRUE(last.IsOk());
                tree.SelectItem(last);
                chosenLine = tree.GetItemText(last).utf8_string();
            })
        .Press("ID_12325");
    script.RunAround([&] { shell_->ExecuteCommand(kCmdFindRepeats); });
    LetItPaint();

    EXPECT_EQ(RegistrySettings::Duplicates.Read(settings_), 1);
    const CKdTopic* shown = grid.GetFocusProgramme();
    ASSERT_NE(shown, nullptr);
    // A repeat of the sample, the one of the chosen line, has the focus.
    EXPECT_NE(shown, sample);
    EXPECT_EQ(U(kd::ToUpper(shown->GetTitle())), title);
    EXPECT_NE(chosenLine.find(title), std::string::npos) << chosenLine;
}

} // namespace
