/*
 * Feeds the tray icon hand-made events and notes in a recording handler what comes through. Menu
 * commands and clicks travel in two steps: ProcessEvent takes them in, and the handler hears of
 * them when the application's pending events run. In the other direction the menu asks the handler
 * whether the processes are stopped. The tests declare the handler before the icon, so the icon is
 * gone before the handler it refers to.
 */
#include "shell/windows/KadrumTrayIcon.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/menu.h>

#include "tests/support/WxTestEnvironment.h"
#include "ui/TrayIconState.h"

namespace {

struct RecordingHandler : KadrumTrayIcon::Handler {
    void OnTrayOpen() override { ++opened; }
    void OnTrayCommand(int id) override { commands.push_back(id); }
    bool AreProcessesStopped() const override { return stopped; }

    // Set by a test before it has the menu built; the start and stop items follow it.
    bool stopped = false;
    int opened = 0;
    std::vector<int> commands;
};

constexpr int Item(int command) { return KadrumTrayIcon::ItemId(command); }

void SendMenuCommand(KadrumTrayIcon& icon, int id)
{
    // The event carries the menu item's id, not the bare command; the handler is expected to get
    // the command back.
    wxCommandEvent command(wxEVT_MENU, Item(id));
    icon.ProcessEvent(command);
}

TEST(TrayIconTest, WithoutANotificationAreaShowingDoesNothing)
{
    RecordingHandler handler;
    KadrumTrayIcon icon(handler);
    icon.Show(TrayIcons::kRunning, "Kadrum");
    icon.Show(TrayIcons::kBusy, "Kadrum");
    // Holds with and without a notification area: where there is none, both sides are false
    // although Show was called twice.
    EXPECT_EQ(icon.IsIconInstalled(), icon.IsAvailable());
    icon.Remove();
    // A second Remove has no icon left to take away and must do no harm.
    icon.Remove();
    EXPECT_FALSE(icon.IsIconInstalled());
}

TEST(TrayIconTest, TheMenuOffersToStartOnlyWhileStoppedAndToStopOnlyWhileRunning)
{
    RecordingHandler handler;
    KadrumTrayIcon icon(handler);
    for (const bool stopped : {true, false}) {
        handler.stopped = stopped;
        // The caller owns the menu returned, so the pointer frees it before the next round builds
        // another.
        const std::unique_ptr<wxMenu> menu(icon.CreatePopupMenu());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), Item(KadrumTrayIcon::kOpen));
        EXPECT_EQ(menu->GetLabel(Item(KadrumTrayIcon::kOpen)), wxString::FromUTF8("&Открыть Kadrum"));
        EXPECT_EQ(menu->GetLabel(Item(KadrumTrayIcon::kStartAll)), wxString::FromUTF8("&Запустить все процессы"));
        EXPECT_EQ(menu->GetLabel(Item(KadrumTrayIcon::kStopAll)), wxString::FromUTF8("О&становить все процессы"));
        EXPECT_EQ(menu->GetLabel(Item(KadrumTrayIcon::kExit)), wxString::FromUTF8("&Выход"));
        EXPECT_TRUE(menu->IsEnabled(Item(KadrumTrayIcon::kOpen)));
        EXPECT_EQ(menu->IsEnabled(Item(KadrumTrayIcon::kStartAll)), stopped);
        EXPECT_EQ(menu->IsEnabled(Item(KadrumTrayIcon::kStopAll)), !stopped);
        EXPECT_TRUE(menu->IsEnabled(Item(KadrumTrayIcon::kExit)));
    }
}

TEST(TrayIconTest, ClicksAndCommandsReachTheHandlerOnceTheEventLoopRuns)
{
    RecordingHandler handler;
    KadrumTrayIcon icon(handler);
    SendMenuCommand(icon, KadrumTrayIcon::kStopAll);
    // This number is no command of the menu and must be swallowed: three commands go in, two come
    // out.
    SendMenuCommand(icon, 4711);
    SendMenuCommand(icon, KadrumTrayIcon::kExit);
    for (const wxEventType type : {wxEVT_TASKBAR_LEFT_DOWN, wxEVT_TASKBAR_LEFT_DCLICK}) {
        wxTaskBarIconEvent click(type, &icon);
        icon.ProcessEvent(click);
    }
    // Nothing may have arrived yet, since the handler is not to be called from within the event
    // itself.
    EXPECT_TRUE(handler.commands.empty());
    EXPECT_EQ(handler.opened, 0);

    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(handler.commands, (std::vector<int> {KadrumTrayIcon::kStopAll, KadrumTrayIcon::kExit}));
    // The press and the double click count as one opening apiece, which makes two.
    EXPECT_EQ(handler.opened, 2);
}

TEST(TrayIconTest, ACommandStillQueuedWhenTheIconGoesIsDropped)
{
    RecordingHandler handler;
    auto icon = std::make_unique<KadrumTrayIcon>(handler);
    SendMenuCommand(*icon, KadrumTrayIcon::kExit);
    // The icon goes while its command is still waiting, so running the pending events afterwards
    // must not reach the handler.
    icon.reset();
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(handler.commands.empty());
}

} // namespace
