#include "shell/frame/CKdFrame.h"

#include <gtest/gtest.h>

#include <wx/aui/framemanager.h>
#include <wx/splitter.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>
#include <wx/treebook.h>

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

using kd::test::ShellFixture;
using kd::test::W;

class CKdFrameTest : public ShellFixture {
protected:
    CKdFrame& StartFrame()
    {
        EXPECT_TRUE(Start(DemoDatabase()));
        return *shell_->GetFrame();
    }
};

TEST_F(CKdFrameTest, AlertWindowsComeOneAtATimeInTheirOrder)
{
    CKdFrame& frame = StartFrame();
    frame.ClearAlerts();
    frame.RaiseNewVersionAlert("3.1");
    frame.RaiseNewChannelsAlert();
    EXPECT_EQ(frame.GetTrayState().icon, TrayIcons::kNewChannels);

    frame.ShowNextAlertWindow();
    CKdAlertDialog* first = frame.GetOpenAlertWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetKind(), CKdAlertDialog::Kind::Channels);
    // While one is open no other comes up.
    frame.ShowNextAlertWindow();
    EXPECT_EQ(frame.GetOpenAlertWindow(), first);

    shell_->GetDocument().SetModified(false);
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    first->ProcessWindowEvent(ok);
    Pump();
    // The channels window changed the subscription; the version comes next.
    EXPECT_TRUE(shell_->GetDocument().IsModified());
    CKdAlertDialog* second = frame.GetOpenAlertWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetKind(), CKdAlertDialog::Kind::Version);
    EXPECT_EQ(frame.GetTrayState().icon, TrayIcons::kRunning);
}

TEST_F(CKdFrameTest, TheDatesBarFoldsTheTreeAwayAndBackInTheProgrammeView)
{
    CKdFrame& frame = StartFrame();
    auto* columns = dynamic_cast<wxSplitterWindow*>(frame.GetTreePane()->GetParent());
    ASSERT_NE(columns, nullptr);
    EXPECT_TRUE(columns->IsSplit());
    const int width = columns->GetSashPosition();
    EXPECT_GE(width, 200);

    // F8: the compact programme.
    shell_->ExecuteCommand(kCmdCompactProgramme);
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

TEST_F(CKdFrameTest, TheSchedulerTimerFollowsTheProcessSwitches)
{
    CKdFrame& frame = StartFrame();
    EXPECT_TRUE(frame.IsSchedulerTimerRunning());
    EXPECT_FALSE(shell_->GetCommandState(kCmdStartAllProcesses).enabled);
    EXPECT_TRUE(shell_->GetCommandState(kCmdStopAllProcesses).enabled);

    constexpr int kYes = 6;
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
    wxTheApp->CallAfter([&opened] {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* sheet = dynamic_cast<CKdOptionsSheet*>(window);
            if (sheet == nullptr || !sheet->IsModal())
                continue;
            opened = true;
            constexpr std::size_t kGridPage = 8;
            wxTreebook& book = CKdTreePropertySheet::kBook.In(*sheet);
            book.SetSelection(static_cast<std::size_t>(book.FindPage(&sheet->GetPage(kGridPage))));
            auto& after = *static_cast<wxTextCtrl*>(sheet->GetPage(kGridPage).FindWindow("ID_1098"));
            after.SetValue("90");
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            sheet->ProcessWindowEvent(ok);
        }
    });
    shell_->ExecuteCommand(kCmdOptions);
    ASSERT_TRUE(opened);
    EXPECT_EQ(settings_.GetNumber("Views\\DataGrid", "RangeNowAfter", 0), 90);
    EXPECT_EQ(shell_->GetApp().GetRangeNowAfter(), 90);
    EXPECT_TRUE(shell_->GetDocument().IsModified());
    // The first page was shown: the program starts with the session.
    const std::string entry = kd::test::ReadText(temp_.Path() / "config" / "autostart" / "kadrum.desktop");
    EXPECT_NE(entry.find("Exec=" + AutostartEntry::ExecValue(wxStandardPaths::Get().GetExecutablePath().utf8_string())),
              std::string::npos)
        << entry;
}

// The bar layout goes into the store in Windows-1251 like every other text;
// a layout stored in UTF-8 before still leaves the bars their captions.
TEST_F(CKdFrameTest, TheBarLayoutIsStoredInTheStoresEncoding)
{
    StartFrame();
    CloseFrame();
    shell_->ShutDown();
    const std::string stored = settings_.GetString("Views\\Bars", "Perspective", "");
    EXPECT_NE(stored.find(W("caption=Панель управления")), std::string::npos) << stored;
    EXPECT_EQ(stored.find("Панель"), std::string::npos) << "UTF-8 in the store";

    for (const std::string& layout : {stored, kd::Cp1251ToUtf8(stored)}) {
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
