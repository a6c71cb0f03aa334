#include "shell/frame/CKdFrame.h"

#include <gtest/gtest.h>

#include <wx/splitter.h>

#include "shell/CommandIds.h"
#include "shell/TrayIconState.h"
#include "shell/frame/StandInAlertWindow.h"
#include "tests/shell/frame/ShellFixture.h"

namespace {

using kd::test::ShellFixture;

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
    auto* first = dynamic_cast<StandInAlertWindow*>(frame.GetOpenAlertWindow());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetKind(), AlertQueue::Window::Channels);
    // While one is open no other comes up.
    frame.ShowNextAlertWindow();
    EXPECT_EQ(frame.GetOpenAlertWindow(), first);

    shell_->GetDocument().SetModified(false);
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    first->ProcessWindowEvent(ok);
    Pump();
    // The channels window changed the subscription; the version comes next.
    EXPECT_TRUE(shell_->GetDocument().IsModified());
    auto* second = dynamic_cast<StandInAlertWindow*>(frame.GetOpenAlertWindow());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetKind(), AlertQueue::Window::Version);
    EXPECT_EQ(frame.GetTrayState().icon, TrayIcons::kRunning);
}

TEST_F(CKdFrameTest, TheDatesBarFoldsTheTreeAwayAndBackInTheProgrammeView)
{
    CKdFrame& frame = StartFrame();
    auto* columns = dynamic_cast<wxSplitterWindow*>(frame.GetTreePane()->GetParent());
    ASSERT_NE(columns, nullptr);
    EXPECT_TRUE(columns->IsSplit());

    // F8: the compact programme.
    shell_->ExecuteCommand(kCmdCompactProgramme);
    EXPECT_EQ(settings_.GetNumber("Views\\General", "DatesToolBarOn", 0), 1);
    EXPECT_FALSE(columns->IsSplit());
    EXPECT_TRUE(shell_->GetViews().IsDatesToolBarOn());
    EXPECT_TRUE(shell_->GetCommandState(kCmdCompactProgramme).checked);

    // F7: back, at the width the tree had.
    shell_->ExecuteCommand(kCmdExpandedProgramme);
    EXPECT_TRUE(columns->IsSplit());
    EXPECT_EQ(settings_.GetNumber("Views\\General", "SplitterX", 0), 200);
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

} // namespace
