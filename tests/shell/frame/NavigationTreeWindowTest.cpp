// The navigation tree in the running program on the demo week: it stands
// beside the grid, its tabs and nodes clicked with the mouse choose what the
// grid lists, the dates bar's buttons and boxes follow and drive it, and a
// picture of the window is left in the test output.

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "dialogs/CKdTopicFindDialog.h"
#include "tests/shell/frame/ShellFixture.h"
#include "tests/support/TestText.h"
#include "tests/support/window/DialogScript.h"
#include "tests/support/window/TreeRows.h"
#include "tests/support/window/WindowScreenshot.h"
#include "ui/CommandIds.h"
#include "ui/TabStrip.h"
#include "ui/WxText.h"
#include "views/CKdGridView.h"
#include "views/CKdTreeView.h"
#include "views/NavigationTreeCtrl.h"
#include "views/logic/CKdHistoryItem.h"
#include "views/logic/ProgrammeTreeTabs.h"
#include "views/logic/ProgrammeTreeTexts.h"

namespace {

using kd::test::ShellFixture;
using kd::test::U;
using Tabs = ProgrammeTreeTabs;

class NavigationTreeWindowTest : public ShellFixture {
protected:
    static void ClickAt(const wxPoint& screen)
    {
        wxUIActionSimulator user;
        user.MouseMove(screen);
        LetItPaint();
        user.MouseClick();
        LetItPaint();
    }
    // A click on the middle of a tab of the strip.
    static void ClickTab(TabStrip& tabs, int index)
    {
        const wxSize size = tabs.GetClientSize();
        int first = -1;
        int last = -1;
        for (int x = 0; x < size.x; ++x) {
            if (tabs.HitTest(wxPoint(x, size.y / 2)) == index) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        ASSERT_GE(first, 0) << "tab " << index << " is not shown";
        ClickAt(tabs.ClientToScreen(wxPoint((first + last) / 2, size.y / 2)));
    }
    static void ClickItem(NavigationTreeCtrl& tree, const wxTreeItemId& item)
    {
        wxRect rect;
        ASSERT_TRUE(tree.GetBoundingRect(item, rect, true));
        ClickAt(tree.ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
    }
    // The child of an item with the text (UTF-8).
    static wxTreeItemId Child(NavigationTreeCtrl& tree, const wxTreeItemId& parent, const std::string& text)
    {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree.GetFirstChild(parent, cookie); child.IsOk();
             child = tree.GetNextChild(parent, cookie)) {
            if (tree.GetItemText(child).utf8_string() == text)
                return child;
        }
        ADD_FAILURE() << "no item " << text;
        return wxTreeItemId();
    }
    std::string SelectedText(NavigationTreeCtrl& tree) const
    {
        const wxTreeItemId item = tree.GetSelection();
        return item.IsOk() ? tree.GetItemText(item).utf8_string() : std::string();
    }
};

TEST_F(NavigationTreeWindowTest, TheTreeBesideTheGridChoosesWhatTheGridLists)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    CKdFrame* frame = shell_->GetFrame();
    ASSERT_NE(frame, nullptr);
    CKdTreeView* view = frame->GetTreeView();
    ASSERT_NE(view, nullptr);
    NavigationTreeCtrl& tree = *view->GetTree();
    ProgrammeGrid& grid = frame->GetGridView()->GetLogic();
    LetItPaint();

    // The tree fills the left pane beside the grid.
    const wxRect treeRect = view->GetScreenRect();
    const wxRect gridRect = frame->GetGridView()->GetScreenRect();
    EXPECT_TRUE(view->IsShownOnScreen());
    EXPECT_GT(treeRect.width, 150);
    EXPECT_LE(treeRect.GetRight(), gridRect.GetLeft());
    EXPECT_GT(treeRect.height, gridRect.height);
    // Its rows are two pixels taller than the toolkit's.
    EXPECT_EQ(kd::test::RowHeight(tree), kd::test::ToolkitRowHeight(tree) + 2);

    // "Сейчас" is the stored tab at first: its root, and the grid's "now" list.
    ASSERT_EQ(view->GetTabs()->GetTabCount(), 4);
    EXPECT_EQ(U(FromWx(view->GetTabs()->GetTabTitle(3))), "По каналам");
    EXPECT_EQ(view->GetTabs()->GetSelection(), Tabs::kNow);
    EXPECT_EQ(SelectedText(tree), "Сейчас в эфире");
    EXPECT_EQ(grid.GetShownKind(), ProgrammeGrid::kNow);
    EXPECT_TRUE(shell_->GetCommandState(kCmdNow).checked);

    // The days tab, clicked: today's day is carried over and listed.
    const std::time_t wednesday = AddDays(FixtureMonday(), 2);
    ClickTab(*view->GetTabs(), Tabs::kByDays);
    EXPECT_EQ(view->GetTabs()->GetSelection(), Tabs::kByDays);
    EXPECT_EQ(SelectedText(tree), "Среда, 13 марта");
    EXPECT_EQ(grid.GetShownKind(), ProgrammeGrid::kDay);
    EXPECT_EQ(grid.GetShownDate(), wednesday);
    EXPECT_FALSE(shell_->GetCommandState(kCmdNow).checked);
    EXPECT_TRUE(shell_->GetCommandState(kCmdWednesday).checked);
    EXPECT_TRUE(shell_->GetCommandState(kCmdSunday).enabled);

    // A day clicked with the mouse fills the grid with its programmes.
    const wxTreeItemId week = Child(tree, tree.GetHiddenRoot(), U(ProgrammeTreeTexts::FormatWeekRangeText(wednesday)));
    const wxTreeItemId thursday = Child(tree, week, "Четверг, 14 марта");
    ClickItem(tree, thursday);
    EXPECT_EQ(SelectedText(tree), "Четверг, 14 марта");
    EXPECT_EQ(grid.GetShownDate(), AddDays(wednesday, 1));
    EXPECT_EQ(static_cast<std::size_t>(frame->GetGridView()->GetGrid()->GetNumberRows()),
              ProgrammesOf(AddDays(wednesday, 1)));
    EXPECT_GT(ProgrammesOf(AddDays(wednesday, 1)), 10u);

    // Then a channel of it: the channel box offers the day's channels and
    // shows the one chosen.
    tree.Expand(thursday);
    LetItPaint();
    wxTreeItemIdValue cookie;
    const wxTreeItemId channel = tree.GetFirstChild(thursday, cookie);
    ASSERT_TRUE(channel.IsOk());
    const std::string channelName = tree.GetItemText(channel).utf8_string();
    ClickItem(tree, channel);
    EXPECT_EQ(SelectedText(tree), channelName);
    EXPECT_EQ(grid.GetShownChannel(), static_cast<std::uint16_t>(tree.GetValue(channel)));
    auto* channelBox = dynamic_cast<wxChoice*>(frame->FindWindow(CKdFrame::ToWxId(kCmdChannelBox)));
    ASSERT_NE(channelBox, nullptr);
    EXPECT_EQ(static_cast<std::size_t>(channelBox->GetCount()), tree.GetChildrenCount(thursday, false) + 1);
    EXPECT_EQ(channelBox->GetStringSelection().utf8_string(), channelName);

    // The Monday button takes the same channel on the Monday of the week.
    shell_->ExecuteCommand(kCmdMonday);
    EXPECT_EQ(grid.GetShownDate(), FixtureMonday());
    EXPECT_EQ(SelectedText(tree), channelName);
    EXPECT_EQ(U(FromWx(tree.GetItemText(tree.GetItemParent(tree.GetSelection())))), "Понедельник, 11 марта");
    LetItPaint();

    kd::test::WriteWindowScreenshot(*frame, "navigation-tree");

    // The place shown goes into the navigation history when asked.
    shell_->GetViews().RecordHistory(7, -1);
    const CKdHistoryItem* place = shell_->GetApp().GetHistory().Newest();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->GetTreeMode(), Tabs::kByDays);
    EXPECT_EQ(place->GetMovie(), 7);
    ASSERT_EQ(place->GetTreeItems().size(), 3u);
    EXPECT_EQ(U(place->GetTreeItems()[1]), "Понедельник, 11 марта");
    EXPECT_EQ(place->GetTreeValues()[1], static_cast<std::int32_t>(FixtureMonday()));

    // "Все каналы" in the box: the day itself.
    channelBox->SetSelection(0);
    wxCommandEvent choice(wxEVT_CHOICE, channelBox->GetId());
    choice.SetEventObject(channelBox);
    channelBox->ProcessWindowEvent(choice);
    EXPECT_EQ(SelectedText(tree), "Понедельник, 11 марта");
    EXPECT_EQ(grid.GetShownChannel(), 0);
}

TEST_F(NavigationTreeWindowTest, FindNextWalksOnToTheDayOfTheProgramme)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    CKdFrame* frame = shell_->GetFrame();
    NavigationTreeCtrl& tree = *frame->GetTreeView()->GetTree();
    ProgrammeGrid& grid = frame->GetGridView()->GetLogic();
    LetItPaint();

    // Shown on Friday evening and in the night after it, and in the night
    // after Tuesday; the search leaves "Сейчас" for the days.
    shell_->GetApp().SetSearchText(kd::test::W("иван васильевич"));
    shell_->ExecuteCommand(kCmdFindNext);
    EXPECT_EQ(frame->GetTreeView()->GetTabs()->GetSelection(), Tabs::kByDays);
    EXPECT_EQ(SelectedText(tree), "Пятница, 15 марта");
    EXPECT_EQ(grid.GetShownDate(), AddDays(FixtureMonday(), 4));
    const CKdTopic* focus = grid.GetFocusProgramme();
    ASSERT_NE(focus, nullptr);
    EXPECT_NE(U(focus->GetTitle()).find("Иван Васильевич"), std::string::npos) << U(focus->GetTitle());
    EXPECT_EQ(shell_->GetViews().GetShownProgramme(), focus);

    // The next one is further down the same list.
    shell_->ExecuteCommand(kCmdFindNext);
    const CKdTopic* night = grid.GetFocusProgramme();
    ASSERT_NE(night, nullptr);
    EXPECT_NE(night, focus);
    EXPECT_EQ(night->GetTitle(), focus->GetTitle());
    EXPECT_EQ(SelectedText(tree), "Пятница, 15 марта");

    // Nothing after it: the question to start again, declined.
    messages_.QueueAnswer(kIdNo);
    shell_->ExecuteCommand(kCmdFindNext);
    ASSERT_EQ(messages_.Boxes().size(), 1u);
    EXPECT_EQ(U(messages_.Boxes().front().text), "Достигнут конец списка. Искать с начала?");
    EXPECT_EQ(grid.GetFocusProgramme(), night);
    // Accepted, it finds the one after Tuesday.
    messages_.QueueAnswer(kIdYes);
    shell_->ExecuteCommand(kCmdFindNext);
    EXPECT_EQ(SelectedText(tree), "Вторник, 12 марта");
    ASSERT_NE(grid.GetFocusProgramme(), nullptr);
    EXPECT_EQ(grid.GetFocusProgramme()->GetTitle(), focus->GetTitle());
}

TEST_F(NavigationTreeWindowTest, TheSearchOverAllProgrammesLeavesTheChannelShown)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    CKdFrame* frame = shell_->GetFrame();
    NavigationTreeCtrl& tree = *frame->GetTreeView()->GetTree();
    ProgrammeGrid& grid = frame->GetGridView()->GetLogic();
    ClickTab(*frame->GetTreeView()->GetTabs(), Tabs::kByDays);
    // Saturday's Дом кино; the film is on Россия К that day.
    ASSERT_EQ(SelectedText(tree), "Среда, 13 марта");
    const wxTreeItemId week = tree.GetItemParent(tree.GetSelection());
    const wxTreeItemId saturday = Child(tree, week, "Суббота, 16 марта");
    ASSERT_TRUE(saturday.IsOk());
    tree.Expand(saturday);
    ClickItem(tree, Child(tree, saturday, "Дом кино"));
    ASSERT_EQ(SelectedText(tree), "Дом кино");

    kd::test::DialogScript script;
    script
        .Do("the pattern",
            [](wxWindow& dialog) { CKdTopicFindDialog::kPattern.In(dialog).SetValue(wxString::FromUTF8("Солярис")); })
        .Choose("ID_1042", 0)
        .SetCheck("ID_1099", false)
        .Screenshot("programme-search")
        .Press("wxID_OK");
    script.RunAround([this] { shell_->ExecuteCommand(kCmdFind); });
    EXPECT_TRUE(messages_.Boxes().empty()) << U(messages_.Boxes().front().text);
    EXPECT_EQ(SelectedText(tree), "Суббота, 16 марта");
    const CKdTopic* focus = grid.GetFocusProgramme();
    ASSERT_NE(focus, nullptr);
    EXPECT_NE(U(focus->GetTitle()).find("Солярис"), std::string::npos) << U(focus->GetTitle());
    kd::test::WriteWindowScreenshot(*frame, "programme-search-found");
}

} // namespace
