/*
 * Runs the whole program on the demo database and drives its main frame from outside, with
 * commands, hand-made wx events and real pointer moves. The outcome is read back from the frame,
 * the command states, the document and the settings store. Where the frame reacts later than the
 * call, Pump or LetItPaint has to run before the expectation. Settings that must shape the frame
 * are written before StartFrame, and a second start within one test needs CloseFrame and then
 * ShutDown first.
 */
#include "shell/frame/CKdFrame.h"

#include <gtest/gtest.h>

#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>
#include <wx/statusbr.h>
#include <wx/treebook.h>
#include <wx/uiaction.h>

#include "dialogs/CKdAlertDialog.h"
#include "options/CKdOptionsSheet.h"
#include "options/logic/AutostartEntry.h"
#include "tests/support/FileContent.h"

#include "platform/text/Cp1251.h"

#include "tests/shell/frame/ShellFixture.h"
#include "tests/support/TestText.h"
#include "ui/CommandIds.h"
#include "ui/TrayIconState.h"

namespace {

// The first field carries both the usual text and the prompts that cover it for a while.
std::string StatusOf(CKdFrame& frame) { return frame.GetStatusBar()->GetStatusText(0).utf8_string(); }

using kd::test::ShellFixture;
using kd::test::W;

class CKdFrameTest : public ShellFixture {
protected:
    CKdFrame& StartFrame()
    {
        // Not an ASSERT, which can only be used in functions returning void.
        EXPECT_TRUE(Start(DemoDatabase()));
        return *shell_->GetFrame();
    }
};

TEST_F(CKdFrameTest, AlertWindowsComeOneAtATime)
{
    CKdFrame& frame = StartFrame();
    // Alerts raised during the start would otherwise stand before the ones this test raises.
    frame.ClearAlerts();
    // Without a tray the first alert opens at once; the next waits for it.
    frame.RaiseNewVersionAlert("3.1");
    CKdAlertDialog* first = frame.GetOpenAlertWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetKind(), CKdAlertDialog::Kind::Version);
    frame.RaiseNewChannelsAlert();
    // The second alert has no window yet, so the tray icon is what announces it.
    EXPECT_EQ(frame.GetTrayState().icon, TrayIcons::kNewChannels);
    frame.ShowNextAlertWindow();
    EXPECT_EQ(frame.GetOpenAlertWindow(), first);

    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    first->ProcessWindowEvent(ok);
    // Gives the frame its turn to close the first window and open the waiting one. The pointer
    // first is not used past this point.
    Pump();
    CKdAlertDialog* second = frame.GetOpenAlertWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetKind(), CKdAlertDialog::Kind::Channels);
    // The icon returns to normal as soon as no alert waits, though the channels window is still
    // open.
    EXPECT_EQ(frame.GetTrayState().icon, TrayIcons::kRunning);

    // The channels window changed the subscription.
    shell_->GetDocument().SetModified(false);
    second->ProcessWindowEvent(ok);
    Pump();
    EXPECT_TRUE(shell_->GetDocument().IsModified());
    EXPECT_EQ(frame.GetOpenAlertWindow(), nullptr);
}

TEST_F(CKdFrameTest, TheDatesBarFoldsTheTreeAwayAndBackInTheProgrammeView)
{
    CKdFrame& frame = StartFrame();
    auto* columns = dynamic_cast<wxSplitterWindow*>(frame.GetTreePane()->GetParent());
    ASSERT_NE(columns, nullptr);
    EXPECT_TRUE(columns->IsSplit());
    // Read while the tree is still visible; after folding there is no sash to measure.
    const int width = columns->GetSashPosition();
    EXPECT_GE(width, 200);

    // F8: the compact programme.
    shell_->ExecuteCommand(kCmdCompactProgramme);
    // The default of 0 makes a missing entry fail as well as a wrong one.
    EXPECT_EQ(settings_.GetNumber("Views\\General", "DatesToolBarOn", 0), 1);
    EXPECT_FALSE(columns->IsSplit());
    EXPECT_TRUE(shell_->GetViews().IsDatesToolBarOn());
    EXPECT_TRUE(shell_->GetCommandState(kCmdCompactProgramme).checked);

    // F7: back, at the width the tree had.
    shell_->ExecuteCommand(kCmdExpandedProgramme);
    EXPECT_TRUE(columns->IsSplit());
    EXPECT_EQ(settings_.GetNumber("Views\\General", "SplitterX", 0), width);
    EXPECT_FALSE(shell_->GetViews().IsDatesToolBarOn());
}

TEST_F(CKdFrameTest, TheStatusBarTellsWhatTheMenuItemOrToolPointedAtDoes)
{
    // Has to precede StartFrame, so that the dates bar is already on screen when the pointer is
    // moved over it.
    settings_.SetNumber("Views\\General", "DatesToolBarOn", 1);
    CKdFrame& frame = StartFrame();
    frame.SetSize(0, 0, 1280, 800);
    LetItPaint();
    // Both the closed menu and the pointer leaving the bar must bring back this very text. Were it
    // empty, a status bar merely wiped clean would pass too.
    const std::string shown = StatusOf(frame);
    ASSERT_FALSE(shown.empty());

    // A menu item highlighted: its prompt, until the menu closes.
    wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, CKdFrame::ToWxId(kCmdChannels));
    frame.ProcessWindowEvent(highlight);
    EXPECT_EQ(StatusOf(frame), "Подписка на телеканалы");
    wxMenuEvent close(wxEVT_MENU_CLOSE, wxID_ANY);
    frame.ProcessWindowEvent(close);
    EXPECT_EQ(StatusOf(frame), shown);

    // The dates bar's "Сейчас" pointed at: the tree's command prompt, its
    // name as the tip; away from the bar, the text as it was.
    auto* dates = dynamic_cast<wxAuiToolBar*>(frame.FindWindow(CKdFrame::ToWxId(CKdFrame::kDatesBarId)));
    ASSERT_NE(dates, nullptr);
    ASSERT_TRUE(dates->IsShownOnScreen());
    EXPECT_EQ(dates->GetToolShortHelp(CKdFrame::ToWxId(kCmdNow)).utf8_string(), "Сейчас");
    EXPECT_EQ(dates->GetToolShortHelp(CKdFrame::ToWxId(kCmdSunday)).utf8_string(), "Воскресенье");
    // The simulator moves the actual pointer, hence the check that the bar is on screen and the
    // conversion to screen coordinates.
    wxUIActionSimulator user;
    const wxRect now = dates->GetToolRect(CKdFrame::ToWxId(kCmdNow));
    // Aims at the middle of the tool: one starting at x 40 and 24 wide is hit at 52.
    user.MouseMove(dates->ClientToScreen(now.GetPosition() + wxPoint(now.width / 2, now.height / 2)));
    LetItPaint();
    EXPECT_EQ(StatusOf(frame), "Программа передач на ближайшее время");
    // Straight from one tool to the next, without leaving the bar: the prompt is replaced, and the
    // text restored afterwards must still be the original one, not the prompt of the first tool.
    const wxRect friday = dates->GetToolRect(CKdFrame::ToWxId(kCmdFriday));
    user.MouseMove(dates->ClientToScreen(friday.GetPosition() + wxPoint(friday.width / 2, friday.height / 2)));
    LetItPaint();
    EXPECT_EQ(StatusOf(frame), "Программа передач на пятницу");
    user.MouseMove(frame.GetGridView()->GetScreenRect().GetPosition() + wxPoint(100, 100));
    LetItPaint();
    EXPECT_EQ(StatusOf(frame), shown);
}

TEST_F(CKdFrameTest, TheSchedulerTimerFollowsTheProcessSwitches)
{
    CKdFrame& frame = StartFrame();
    EXPECT_TRUE(frame.IsSchedulerTimerRunning());
    EXPECT_FALSE(shell_->GetCommandState(kCmdStartAllProcesses).enabled);
    EXPECT_TRUE(shell_->GetCommandState(kCmdStopAllProcesses).enabled);

    constexpr int kYes = 6;
    // The command asks for confirmation while it runs, so the answer has to be queued beforehand.
    messages_.QueueAnswer(kYes);
    shell_->ExecuteCommand(kCmdStopAllProcesses);
    EXPECT_TRUE(shell_->AreProcessesStopped());
    EXPECT_EQ(frame.GetTrayState().icon, TrayIcons::kStopped);
    EXPECT_TRUE(shell_->GetCommandState(kCmdStartAllProcesses).enabled);
}

TEST_F(CKdFrameTest, ToolsOptionsOpensTheOptionsAndTheProgramTakesWhatOkWrote)
{
    StartFrame();
    shell_->GetDocument().SetModified(false);
    bool opened = false;
    // ExecuteCommand does not return while the options are open, so the work on them is queued
    // first and run by the event loop of the modal dialog. Capturing opened by reference holds
    // because the command ends within this test.
    wxTheApp->CallAfter([&opened] {
        for (wxWindow* window : wxTopLevelWindows) {
            // The list of top-level windows also holds the main frame; whatever is not the modal
            // options sheet is skipped.
            auto* sheet = dynamic_cast<CKdOptionsSheet*>(window);
            if (sheet == nullptr || !sheet->IsModal())
                continue;
            opened = true;
            constexpr std::size_t kGridPage = 8;
            wxTreebook& book = CKdTreePropertySheet::kBook.In(*sheet);
            // The number of a page in the sheet need not be its position in the tree book, so the
            // position is looked up from the page window.
            book.SetSelection(static_cast<std::size_t>(book.FindPage(&sheet->GetPage(kGridPage))));
            auto& after = *static_cast<wxTextCtrl*>(sheet->GetPage(kGridPage).FindWindow("ID_1098"));
            after.SetValue("90");
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            sheet->ProcessWindowEvent(ok);
        }
    });
    shell_->ExecuteCommand(kCmdOptions);
    ASSERT_TRUE(opened);
    // The new value must reach both the store and the running program, without a restart.
    EXPECT_EQ(settings_.GetNumber("Views\\DataGrid", "RangeNowAfter", 0), 90);
    EXPECT_EQ(shell_->GetApp().GetRangeNowAfter(), 90);
    EXPECT_TRUE(shell_->GetDocument().IsModified());
    // The first page was shown: the program starts with the session.
    const std::string entry = kd::test::ReadText(temp_.Path() / "config" / "autostart" / "kadrum.desktop");
    // The program runs inside the test's own process, so the entry names the test executable.
    // ExecValue is applied here too, to get the path in the form the entry uses.
    EXPECT_NE(entry.find("Exec=" + AutostartEntry::ExecValue(wxStandardPaths::Get().GetExecutablePath().utf8_string())),
              std::string::npos)
        << entry;
}

// The bar layout goes into the store in Windows-1251 like every other text;
// a layout stored in UTF-8 before still leaves the bars their captions.
TEST_F(CKdFrameTest, TheBarLayoutIsStoredInTheStoresEncoding)
{
    StartFrame();
    // The layout is read from the store only after the frame is closed and the program shut down.
    CloseFrame();
    shell_->ShutDown();
    const std::string stored = settings_.GetString("Views\\Bars", "Perspective", "");
    EXPECT_NE(stored.find(W("caption=Панель управления")), std::string::npos) << stored;
    // The literal is UTF-8, where "П" takes the two bytes D0 9F; in Windows-1251 it is the single
    // byte CF. Finding the literal would therefore mean the text was stored unconverted.
    EXPECT_EQ(stored.find("Панель"), std::string::npos) << "UTF-8 in the store";

    for (const std::string& layout : {stored, kd::Cp1251ToUtf8(stored)}) {
        // Written before the start that reads it; in the second round it also replaces whatever
        // the first round's closing stored.
        settings_.SetString("Views\\Bars", "Perspective", layout);
        CKdFrame& frame = StartFrame();
        wxAuiManager* bars = wxAuiManager::GetManager(&frame);
        ASSERT_NE(bars, nullptr);
        EXPECT_EQ(bars->GetPane("main").caption.utf8_string(), "Панель управления");
        EXPECT_EQ(bars->GetPane("dates").caption.utf8_string(), "Даты");
        CloseFrame();
        shell_->ShutDown();
    }
}

} // namespace
