// The alert windows under a window manager, as on a desktop: it gives the
// windows frames and places them by its rules. Apart from the other window
// tests, as the toolkit keeps what it learnt of the frames for the rest of
// the program.

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include "dialogs/CKdAlertDialog.h"
#include "dialogs/CKdTopicsAlertDialog.h"
#include "shell/frame/CKdFrame.h"
#include "tests/shell/frame/AlertFixture.h"
#include "tests/support/window/WindowManager.h"
#include "tests/support/window/WindowScreenshot.h"

namespace {

class AlertsUnderAWindowManagerTest : public kd::test::AlertFixture {
protected:
    // Runs the events until the condition holds, for some seconds at most: a
    // window manager answers in its own time.
    static bool RunUntil(const std::function<bool()>& done)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= limit)
                return false;
            wxYield();
            Pump();
            wxMilliSleep(10);
        }
        return true;
    }
};

TEST_F(AlertsUnderAWindowManagerTest, EachAlertOpensCentredOverTheMaximizedMainWindow)
{
    if (!kd::test::WindowManager::IsInstalled())
        GTEST_SKIP() << "no openbox to manage the windows";
    const kd::test::WindowManager manager(temp_.Path() / "window-manager");
    ASSERT_TRUE(manager.IsRunning());
    ASSERT_TRUE(Start(DemoDatabase()));
    CKdFrame& frame = *shell_->GetFrame();
    ASSERT_FALSE(frame.IsTrayAvailable());
    // The program maximizes its window at start.
    ASSERT_TRUE(RunUntil([&frame] { return frame.IsMaximized() && frame.GetSize().x == wxGetDisplaySize().x; }));
    frame.ClearAlerts();
    CKdTopic* topic = MarkTheNextProgrammeDueInTwoMinutes();
    ASSERT_NE(topic, nullptr);
    // As the display server has them, not as the toolkit believes.
    const auto centred = [&frame](const CKdAlertDialog& window) {
        const wxRect alert = kd::test::ShownArea(window);
        const wxRect main = kd::test::ShownArea(frame);
        const wxPoint offset = alert.GetPosition() + alert.GetSize() / 2 - main.GetPosition() - main.GetSize() / 2;
        const wxRect menus(frame.GetMenuBar()->ClientToScreen(wxPoint(0, 0)), frame.GetMenuBar()->GetSize());
        return !alert.IsEmpty() && std::abs(offset.x) < alert.width / 8 && std::abs(offset.y) < alert.height / 8
               && !alert.Intersects(menus);
    };
    const auto placement = [&frame](const CKdAlertDialog& window) {
        const wxRect alert = kd::test::ShownArea(window);
        const wxRect main = kd::test::ShownArea(frame);
        return wxString::Format("%d,%d %dx%d over %d,%d %dx%d", alert.x, alert.y, alert.width, alert.height, main.x,
                                main.y, main.width, main.height)
            .utf8_string();
    };
    const wxRect screen(wxPoint(0, 0), wxGetDisplaySize());

    frame.OnTimerTick(CKdFrame::kCheckTimer);
    CKdAlertDialog* reminder = frame.GetOpenAlertWindow();
    ASSERT_NE(reminder, nullptr);
    EXPECT_TRUE(RunUntil([&] { return centred(*reminder); })) << placement(*reminder);
    kd::test::WriteScreenScreenshot(screen, "reminder-under-window-manager");

    // The next alert, waiting for it, comes after "Показать", placed as well.
    CKdAlertDialog* programs = ShowWithNewProgrammesWaiting(frame, *reminder, *topic);
    ASSERT_NE(programs, nullptr);
    EXPECT_EQ(programs->GetKind(), CKdAlertDialog::Kind::Programs);
    EXPECT_TRUE(RunUntil([&] { return centred(*programs); })) << placement(*programs);
    kd::test::WriteScreenScreenshot(screen, "programmes-alert-under-window-manager");
    wxCommandEvent close(wxEVT_BUTTON, wxID_OK);
    programs->ProcessWindowEvent(close);
    Pump();
    EXPECT_EQ(frame.GetOpenAlertWindow(), nullptr);
}

} // namespace
