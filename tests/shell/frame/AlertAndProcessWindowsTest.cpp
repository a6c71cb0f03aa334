// The alert windows, the process manager and the programme dialogs in the
// running program on the demo week: a reminder of a marked programme that
// starts in two minutes, the manager listing the programme download and
// stopping it, a time shift of one channel's listing by an hour, and the two
// statistics windows; each leaves a picture in the test output.

#include <algorithm>
#include <cstdio>
#include <functional>

#include <gtest/gtest.h>

#include <wx/grid.h>
#include <wx/treectrl.h>

#include "core/CKdBase.h"
#include "core/CKdLocale.h"
#include "core/CKdMovie.h"
#include "core/CKdTopic.h"
#include "core/CKdUnit.h"
#include "core/CKdUpdate.h"
#include "core/ShowMessageBox.h"
#include "core/TvDate.h"
#include "dialogs/CKdCatalogueStatisticsDialog.h"
#include "dialogs/CKdChannelsAlertDialog.h"
#include "dialogs/CKdFileStatisticsDialog.h"
#include "dialogs/CKdProcessManagerDialog.h"
#include "dialogs/CKdProgramsAlertDialog.h"
#include "dialogs/CKdTopicMoveDialog.h"
#include "dialogs/CKdTopicPropertyDialog.h"
#include "dialogs/CKdTopicsAlertDialog.h"
#include "dialogs/WebViewPane.h"
#include "views/CKdDossierView.h"
#include "views/CKdGridView.h"
#include "platform/text/Cp1251.h"
#include "shell/frame/ShellProgrammeEditing.h"
#include "tests/shell/frame/AlertFixture.h"
#include "tests/support/TestText.h"
#include "tests/support/window/DialogScript.h"
#include "tests/support/window/WindowScreenshot.h"
#include "ui/CommandIds.h"
#include "ui/WxText.h"

namespace {

using kd::test::DialogScript;
using kd::test::AlertFixture;
using kd::test::U;

// Adds two helpers to the alert fixture. The tests start the demo program, then work its windows
// either by sending events straight to them or, for modal dialogs, through a DialogScript.
class AlertAndProcessWindowsTest : public AlertFixture {
protected:
    // A script step that lets a dialog just opened paint for some ticks.
    static std::function<bool()> Painted()
    {
        // The counter lives in the returned function, so each call of Painted starts a new wait.
        // The step is asked again until it says true, which happens the 31st time.
        return [ticks = 0]() mutable { return ++ticks > 30; };
    }

    static std::vector<std::string> ChildTexts(wxTreeCtrl& tree)
    {
        // Takes the direct children of the root and does not descend further. The cookie holds the
        // place in the walk and must be the same one for GetFirstChild and GetNextChild.
        std::vector<std::string> texts;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree.GetFirstChild(tree.GetRootItem(), cookie); item.IsOk();
             item = tree.GetNextChild(tree.GetRootItem(), cookie))
            texts.push_back(U(FromWx(tree.GetItemText(item))));
        return texts;
    }
};

TEST_F(AlertAndProcessWindowsTest, AReminderComesUpForAMarkedProgrammeStartingInTwoMinutes)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    CKdFrame& frame = *shell_->GetFrame();
    // Alerts left from the start would otherwise open first, and the window found below would not
    // be the reminder.
    frame.ClearAlerts();
    CKdTopic* topic = MarkTheNextProgrammeDueInTwoMinutes();
    ASSERT_NE(topic, nullptr);
    // Counts the topic instead of just finding it, so a programme listed twice among the reminders
    // fails too.
    const auto reminded = [this, topic] {
        return std::count(Database().Reminders().begin(), Database().Reminders().end(), topic) == 1;
    };
    ASSERT_TRUE(reminded());

    frame.RaiseReminderAlert();
    frame.ShowNextAlertWindow();
    // The cast doubles as a check of the kind of window: another alert, or none, gives null and
    // stops the test.
    auto* window = dynamic_cast<CKdTopicsAlertDialog*>(frame.GetOpenAlertWindow());
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->GetTabs().empty());
    EXPECT_EQ(window->GetTabs().front(), ReminderAlert::List::OnScreen);
    wxTreeCtrl& onScreen = window->TreeOf(ReminderAlert::List::OnScreen);
    EXPECT_TRUE(onScreen.IsShown());
    // Nothing else of the demo week starts within the minutes of the
    // reminder.
    const std::vector<std::string> lines = ChildTexts(onScreen);
    ASSERT_EQ(lines.size(), 1u);
    // The expected hour is worked out in local time, as the listing shows it: a start at five past
    // seven in the evening gives "19:05", the five characters compared with the start of the line.
    std::tm start {};
    const std::time_t begins = topic->GetStart();
    localtime_r(&begins, &start);
    char hour[8];
    std::snprintf(hour, sizeof hour, "%02d:%02d", start.tm_hour, start.tm_min);
    EXPECT_EQ(lines[0].substr(0, 5), hour);
    // The tree shows the title in capitals, so the topic's own title has to be raised before the
    // search.
    EXPECT_NE(lines[0].find(U(kd::ToUpper(topic->GetTitle()))), std::string::npos);
    // Due now, it leaves the reminders; it is still marked for today.
    EXPECT_FALSE(reminded());
    const std::vector<std::string> today = ChildTexts(window->TreeOf(ReminderAlert::List::Today));
    // The line of the first list is looked up in the list for today, which shows that both
    // describe the programme in the same words.
    EXPECT_EQ(std::count(today.begin(), today.end(), lines[0]), 1);
    LetItPaint();
    kd::test::WriteWindowScreenshot(*window, "reminder-alert");

    // Sends the event of the OK button without a real click. Pump then lets the window finish
    // closing, before which the frame could still report it as open.
    wxCommandEvent close(wxEVT_BUTTON, wxID_OK);
    window->ProcessWindowEvent(close);
    Pump();
    EXPECT_EQ(frame.GetOpenAlertWindow(), nullptr);
}

TEST_F(AlertAndProcessWindowsTest, ShowInTheReminderListsTheMarkedProgrammesWithTheFocusRowInTheDossier)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    CKdFrame& frame = *shell_->GetFrame();
    frame.ClearAlerts();
    ASSERT_NE(MarkTheNextProgrammeDueInTwoMinutes(), nullptr);
    frame.RaiseReminderAlert();
    frame.ShowNextAlertWindow();
    auto* window = dynamic_cast<CKdTopicsAlertDialog*>(frame.GetOpenAlertWindow());
    ASSERT_NE(window, nullptr);
    window->Raise();
    // The window has to be drawn before its button is used, as the main window is expected to come
    // forward with finished pages afterwards.
    LetItPaint();

    // Works on the whole window and not on the button, as the handler is reached by the id in the
    // event.
    wxCommandEvent show(wxEVT_BUTTON, CKdTopicsAlertDialog::kShow.GetId());
    window->ProcessWindowEvent(show);
    Pump();
    LetItPaint();
    LetItPaint();
    CKdGridView& grid = *frame.GetGridView();
    ASSERT_GT(grid.GetGrid()->GetNumberRows(), 0);
    // The grid's focus row is the reference: the shell's shown programme and the dossier's
    // programme must both be this very object, not just an equal one.
    const CKdTopic* focus = grid.GetLogic().GetFocusProgramme();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(shell_->GetViews().GetShownProgramme(), focus);
    CKdDossierView& dossier = *frame.GetDossierView();
    EXPECT_EQ(dossier.GetLogic().GetProgramme(), focus);
    // Checks the text handed to the browser; whether it was really drawn is for the pixel count
    // below.
    EXPECT_NE(dossier.GetBrowser().GetDocument().find(focus->GetTitle()), std::string::npos);
    // The page shows: its text is on the screen, not the bare pane.
    const wxImage page = kd::test::CaptureScreen(dossier.GetBrowser().GetWindow().GetScreenRect());
    // Counts dark pixels, those whose three colours add up to less than 384, an average below 128.
    // Black adds 0 and counts, white adds 765 and does not. An empty light pane would stay near
    // zero, while a page of text passes 100 easily.
    int dark = 0;
    for (int y = 0; y < page.GetHeight(); ++y)
        for (int x = 0; x < page.GetWidth(); ++x)
            dark += page.GetRed(x, y) + page.GetGreen(x, y) + page.GetBlue(x, y) < 3 * 128;
    EXPECT_GT(dark, 100);
    kd::test::WriteWindowScreenshot(frame, "reminder-shown-in-the-grid");
}

TEST_F(AlertAndProcessWindowsTest, WithoutATrayTheAlertsOpenOverTheMainWindowAsTheyCome)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    CKdFrame& frame = *shell_->GetFrame();
    // Xvfb has no notification area.
    ASSERT_FALSE(frame.IsTrayAvailable());
    frame.ClearAlerts();
    CKdTopic* topic = MarkTheNextProgrammeDueInTwoMinutes();
    ASSERT_NE(topic, nullptr);
    // Tests the middle of the window, not its whole area, so a window that sticks out at the edge
    // still passes. At position 100, 100 with a size of 400 by 300 the point is 300, 250.
    const auto overTheFrame = [&frame](const wxWindow& window) {
        return frame.GetScreenRect().Contains(window.GetScreenRect().GetPosition() + window.GetSize() / 2);
    };

    // The 30-second check finds the reminder due: its sound and its window.
    sounds_.played.clear();
    // Calls the timer handler directly, so the test does not have to wait for the real interval.
    // Here neither RaiseReminderAlert nor ShowNextAlertWindow is called: the check must do both by
    // itself.
    frame.OnTimerTick(CKdFrame::kCheckTimer);
    CKdAlertDialog* reminder = frame.GetOpenAlertWindow();
    ASSERT_NE(reminder, nullptr);
    EXPECT_EQ(reminder->GetKind(), CKdAlertDialog::Kind::Reminder);
    EXPECT_TRUE(reminder->IsShown());
    EXPECT_TRUE(overTheFrame(*reminder));
    ASSERT_EQ(sounds_.played.size(), 1u);
    EXPECT_NE(sounds_.played[0].find("reminder.wav"), std::string::npos) << sounds_.played[0];
    LetItPaint();
    kd::test::WriteScreenScreenshot(frame.GetScreenRect(), "reminder-without-tray");

    // New programmes while it is open wait for it; "Показать" brings them up
    // over the main window.
    CKdAlertDialog* programs = ShowWithNewProgrammesWaiting(frame, *reminder, *topic);
    ASSERT_NE(programs, nullptr);
    EXPECT_EQ(programs->GetKind(), CKdAlertDialog::Kind::Programs);
    EXPECT_TRUE(programs->IsShown());
    EXPECT_TRUE(overTheFrame(*programs));
    LetItPaint();
    kd::test::WriteScreenScreenshot(frame.GetScreenRect(), "programmes-alert-after-show");
    wxCommandEvent close(wxEVT_BUTTON, wxID_OK);
    programs->ProcessWindowEvent(close);
    Pump();
    EXPECT_EQ(frame.GetOpenAlertWindow(), nullptr);
}

TEST_F(AlertAndProcessWindowsTest, EachAlertWindowComesUpWithWhatArrived)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    CKdFrame& frame = *shell_->GetFrame();
    frame.ClearAlerts();
    // Two days of one subscribed channel delivered by the demo source.
    CKdTopic* topic = FirstStartingAfter(FixtureNow());
    ASSERT_NE(topic, nullptr);
    // Two updates of the same channel on following days. The programmes window must gather them
    // under a single channel line, which the loop below checks.
    std::vector<std::unique_ptr<CKdUpdate>> updates;
    updates.push_back(std::make_unique<CKdUpdate>(topic->GetDay(), topic->GetChannel()));
    updates.push_back(std::make_unique<CKdUpdate>(AddDays(topic->GetDay(), 1), topic->GetChannel()));
    // Without a tray the first opens at once and the others wait for it.
    frame.RaiseNewChannelsAlert();
    frame.RaiseNewProgramsAlert(updates, {topic}, &Database());
    frame.RaiseNewAdvicesAlert({static_cast<std::uint32_t>(topic->GetDay())});
    frame.RaiseNewVersionAlert("3.1");

    // Pairs the kind of each window with the name of its picture, which also names the window in
    // failure messages.
    const struct {
        CKdAlertDialog::Kind kind;
        const char* picture;
    } expected[] = {{CKdAlertDialog::Kind::Channels, "channels-alert-empty"},
                    {CKdAlertDialog::Kind::Programs, "programmes-alert"},
                    {CKdAlertDialog::Kind::Advices, "advices-alert"},
                    {CKdAlertDialog::Kind::Version, "version-alert"}};
    // Closing one window is what brings up the next, so each round first takes the window now
    // open. The version window is given three rounds of painting and the others one.
    for (const auto& next : expected) {
        CKdAlertDialog* window = frame.GetOpenAlertWindow();
        ASSERT_NE(window, nullptr) << next.picture;
        EXPECT_EQ(window->GetKind(), next.kind) << next.picture;
        // The version's notes take the browser a while.
        for (int round = next.kind == CKdAlertDialog::Kind::Version ? 0 : 2; round < 3; ++round)
            LetItPaint();
        kd::test::WriteWindowScreenshot(*window, next.picture);
        if (next.kind == CKdAlertDialog::Kind::Programs) {
            wxTreeCtrl& tree = CKdProgramsAlertDialog::kTree.In(*window);
            const std::vector<std::string> channels = ChildTexts(tree);
            // One line for both days; the dash looked for next parts the two halves of its text.
            ASSERT_EQ(channels.size(), 1u);
            EXPECT_NE(channels[0].find(" - "), std::string::npos) << channels[0];
        }
        // Esc closes each of them; the next one comes.
        wxKeyEvent escape(wxEVT_CHAR_HOOK);
        // A wxKeyEvent made by hand carries no key, so the code is set before it is sent as a
        // character hook, the way a dialog sees Esc first.
        escape.m_keyCode = WXK_ESCAPE;
        window->ProcessWindowEvent(escape);
        // Lets the closed window go and the next waiting alert open, which the following round
        // relies on.
        Pump();
    }
    EXPECT_EQ(frame.GetOpenAlertWindow(), nullptr);
}

TEST_F(AlertAndProcessWindowsTest, ANewChannelSubscribedInTheAlertGetsItsRecord)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    CKdFrame& frame = *shell_->GetFrame();
    frame.ClearAlerts();
    // A channel of the kernel that the database has no record of.
    auto& locales = Database().Locales();
    // Looks for an unsubscribed channel, so that taking out its record does not remove one whose
    // programmes the user follows.
    const auto unsubscribed =
        std::find_if(locales.begin(), locales.end(), [](const auto& locale) { return !locale->IsSubscribed(); });
    ASSERT_NE(unsubscribed, locales.end());
    // Number and title are copied first, because the erase destroys the record and leaves the
    // iterator invalid.
    const std::uint16_t channel = (*unsubscribed)->GetChannel();
    const std::string title = U((*unsubscribed)->GetTitle());
    locales.erase(unsubscribed);
    // Cleared here, so that the modified mark found at the end can be put down to the alert and
    // not to the start or the erase.
    shell_->GetDocument().SetModified(false);

    frame.RaiseNewChannelsAlert();
    frame.ShowNextAlertWindow();
    CKdAlertDialog* window = frame.GetOpenAlertWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetKind(), CKdAlertDialog::Kind::Channels);
    wxTreeCtrl& tree = CKdChannelsAlertDialog::kTree.In(*window);
    // The zone node, then the channel under it.
    wxTreeItemIdValue cookie;
    const wxTreeItemId zone = tree.GetFirstChild(tree.GetRootItem(), cookie);
    ASSERT_TRUE(zone.IsOk());
    // The cookie can be used again, as the walk over the zones has ended with the first one.
    const wxTreeItemId item = tree.GetFirstChild(zone, cookie);
    ASSERT_TRUE(item.IsOk());
    EXPECT_EQ(U(FromWx(tree.GetItemText(item))), title);
    tree.SelectItem(item);
    wxCommandEvent subscribe(wxEVT_BUTTON, CKdChannelsAlertDialog::kSubscribe.GetId());
    // Sent to the button itself; a command event travels up to the parents, so the dialog's
    // handler gets it as after a click.
    CKdChannelsAlertDialog::kSubscribe.In(*window).ProcessWindowEvent(subscribe);
    // The mark shows the choice in the tree. The record is looked for after OK, further down.
    EXPECT_EQ(U(FromWx(tree.GetItemText(item))), title + " [*]");
    LetItPaint();
    kd::test::WriteWindowScreenshot(*window, "channels-alert");

    wxCommandEvent remember(wxEVT_BUTTON, wxID_OK);
    window->ProcessWindowEvent(remember);
    Pump();
    EXPECT_EQ(frame.GetOpenAlertWindow(), nullptr);
    // Looked up by number in the database, as the old record is gone and a new one must have been
    // made.
    const CKdLocale* record = Database().FindLocale(channel);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->IsSubscribed());
    EXPECT_EQ(U(record->GetTitle()), title);
    EXPECT_TRUE(shell_->GetDocument().IsModified());
}

TEST_F(AlertAndProcessWindowsTest, TheProcessManagerListsTheDownloadAndStopsIt)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    CKdFrame& frame = *shell_->GetFrame();
    frame.ShowProcessManager(CKdFrame::kShowNormal);
    CKdProcessManagerDialog& manager = frame.GetProcessManager();
    EXPECT_TRUE(manager.IsShown());

    // The request has to be set before the processes start, as the download is expected among the
    // jobs started by the next call.
    shell_->GetApp().SetDownloadRequested(true);
    shell_->GetProcesses().StartProcesses(true);
    const auto& records = manager.GetLog().GetRecords();
    // Asks for a running record as well as for the kind, since the log may also hold records of
    // jobs that have ended.
    const auto download = std::find_if(records.begin(), records.end(), [](const ProcessLog::Record& record) {
        return record.kind == JobKind::LoadPrograms && record.running;
    });
    ASSERT_NE(download, records.end());
    EXPECT_EQ(U(download->caption), "Загрузка программ телепередач и анонсов");
    // Number and job id are copied, because stopping the job removes the record and the iterator
    // must not be used after that.
    const ProcessLog::RecordNumber number = download->number;
    const JobId job = download->job;
    manager.SelectRecord(number);
    wxTreeCtrl& tree = CKdProcessManagerDialog::kTree.In(manager);
    // Read through the tree's selection, which shows that SelectRecord has moved it to the
    // download.
    EXPECT_EQ(U(FromWx(tree.GetItemText(tree.GetSelection()))), "Загрузка программ телепередач и анонсов");
    EXPECT_TRUE(CKdProcessManagerDialog::kAbort.In(manager).IsEnabled());
    kd::test::WriteWindowScreenshot(manager, "process-manager");

    // The question comes up while the button's event is handled, so its answer must be queued
    // beforehand.
    messages_.QueueAnswer(kIdYes);
    wxCommandEvent abort(wxEVT_BUTTON, CKdProcessManagerDialog::kAbort.GetId());
    CKdProcessManagerDialog::kAbort.In(manager).ProcessWindowEvent(abort);
    EXPECT_EQ(manager.GetLog().Find(number), nullptr);
    const auto& jobs = shell_->GetProcesses().GetJobs();
    // Searched by id over the held jobs: the job itself must be gone, not just its line in the
    // window.
    EXPECT_TRUE(std::none_of(jobs.begin(), jobs.end(), [job](const auto& held) { return held->GetId() == job; }));
    // With the request still set, the next start of the processes could begin the same download
    // again.
    EXPECT_FALSE(shell_->GetApp().IsDownloadRequested());
    // The job's end, told later, finds nothing to remove.
    LetItPaint();
    EXPECT_EQ(manager.GetLog().Find(number), nullptr);
    frame.ShowProcessManager(CKdFrame::kShowHidden);
}

TEST_F(AlertAndProcessWindowsTest, AnHourOfTimeShiftMovesTheChannelsListing)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    // An early evening programme: an hour later it stays in its day.
    CKdTopic* picked = FirstStartingAfter(FixtureNow() + 6 * 3600);
    ASSERT_NE(picked, nullptr);
    struct Moved {
        CKdTopic* topic;
        std::time_t start;
    };
    // Remembers the start of each programme with the same group key as the picked one, before
    // anything is moved. The pointers refer to topics the database owns, so the shift must change
    // these objects in place.
    std::vector<Moved> listing;
    for (const auto& topic : Database().Topics())
        if (topic->GetGroupKey() == picked->GetGroupKey())
            listing.push_back({topic.get(), topic->GetStart()});
    // More than one is needed to show that the shift moves the listing and not just the picked
    // programme.
    ASSERT_GT(listing.size(), 1u);
    // Sets the last checked key to the highest group key found in the database. max_element needs
    // at least one topic, which the picked programme guarantees.
    Database().SetLastCheckedGroupKey(static_cast<std::int32_t>(
        std::max_element(Database().Topics().begin(), Database().Topics().end(), [](const auto& a, const auto& b) {
            return a->GetGroupKey() < b->GetGroupKey();
        })->get()->GetGroupKey()));

    const CKdLocale* locale = Database().FindLocale(picked->GetChannel());
    ASSERT_NE(locale, nullptr);
    // Counted before the dialog, so that exactly one added condition can be shown whatever the
    // channel had already.
    const std::size_t conditions = locale->Conditions().size();

    // The OK gives the channel a standing shift for the source: the jobs,
    // which read the channel's conditions, are paused while the dialog is open.
    DialogScript script;
    script.SetText("ID_1487", "60")
        .Do("a key released", [](wxWindow& dialog) { static_cast<CKdTopicMoveDialog&>(dialog).OnShiftKeyUp(); })
        .SetCheck("ID_1485", true)
        .Do("the jobs paused", [this](wxWindow&) { EXPECT_TRUE(shell_->GetModelLock().IsPausedByThisThread()); })
        .WaitUntil("painted", Painted())
        .Screenshot("time-shift")
        .Press("wxID_OK")
        .ExpectMessage("Время трансляции телепередач будет изменено. Продолжать?", kIdYes);
    std::optional<int> minutes;
    // RunAround plays the script while the modal call inside it waits; the minutes come back once
    // the dialog has closed.
    script.RunAround([&] { minutes = shell_->GetProgrammeEditing().RunTimeShift(*picked); });
    ASSERT_EQ(minutes, 60);
    // The pause must end with the dialog, or the jobs would stay blocked afterwards.
    EXPECT_FALSE(shell_->GetModelLock().IsPausedByThisThread());
    ASSERT_EQ(locale->Conditions().size(), conditions + 1);
    // The condition names the source of the picked programme, so the standing shift is tied to
    // that source on this channel.
    EXPECT_EQ(locale->Conditions().back()->GetExpert(), picked->GetSource());
    EXPECT_EQ(locale->Conditions().back()->GetMinutes(), 60);
    // The dialog has given back the minutes and stored the condition, but the listing is moved by
    // this separate call. 60 minutes make the 3600 seconds expected for each programme below.
    shell_->GetDocument().ShiftChannelTimes(*picked, *minutes);
    for (const Moved& moved : listing)
        EXPECT_EQ(moved.topic->GetStart(), moved.start + 3600);
    EXPECT_TRUE(shell_->GetDocument().IsModified());
}

TEST_F(AlertAndProcessWindowsTest, TheRemovalDeletesTheSourcesProgrammesOfTheDay)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    CKdTopic* picked = FirstStartingAfter(FixtureNow());
    ASSERT_NE(picked, nullptr);
    // Copied, because the picked programme is itself among those deleted and must not be read
    // afterwards.
    const std::uint16_t channel = picked->GetChannel();
    const std::time_t day = picked->GetDay();
    const std::uint32_t source = picked->GetSource();
    // Counts anew at each call, so the same test of channel, day and source serves before and
    // after the removal.
    const auto left = [&] {
        return std::count_if(Database().Topics().begin(), Database().Topics().end(), [&](const auto& topic) {
            return topic->GetChannel() == channel && topic->GetDay() == day && topic->GetSource() == source;
        });
    };
    ASSERT_GT(left(), 0);
    DialogScript script;
    script.WaitUntil("painted", Painted())
        .Screenshot("dubious-removal")
        .Press("wxID_OK")
        .ExpectMessage("Сомнительные передачи будут удалены. Продолжать?", kIdYes);
    std::optional<GridCommandHost::DubiousScope> scope;
    script.RunAround([&] { scope = shell_->GetProgrammeEditing().RunDubiousRemoval(*picked); });
    ASSERT_TRUE(scope);
    // Zero days and one channel: the dialog was confirmed as it opened, so these are its first
    // settings and the narrowest scope checked here.
    EXPECT_EQ(scope->days, 0);
    EXPECT_FALSE(scope->allChannels);
    // The dialog merely returns the scope; the deletion is done by the document. picked no longer
    // points to a programme after this call.
    shell_->GetDocument().DeleteDubiousPrograms(*picked, scope->days, scope->allChannels);
    EXPECT_EQ(left(), 0);
    EXPECT_TRUE(shell_->GetDocument().IsModified());
}

TEST_F(AlertAndProcessWindowsTest, TheDossierStoresTheEditedYear)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    CKdTopic* picked = FirstStartingAfter(FixtureNow());
    ASSERT_NE(picked, nullptr);
    // Makes a script step that writes the given text into the year field; the text is captured by
    // pointer, which is fine for the literals used.
    const auto year = [](const char* text) {
        return [text](wxWindow& dialog) { CKdTopicPropertyDialog::kYear.In(dialog).SetValue(text); };
    };
    DialogScript script;
    // The first OK is refused with a message and leaves the dialog open, so the script can correct
    // the year and press OK again. Without the second year the dialog would not end.
    script.WaitUntil("painted", Painted())
        .Screenshot("dossier")
        .Do("a year the film cannot hold", year("2101"))
        .Press("wxID_OK")
        .ExpectMessage("Год выпуска фильма указан неверно!", kIdOk)
        .Do("a year it holds", year("1999"))
        .Press("wxID_OK");
    // Passed to the editor, which could set it; it must still be null, as the script chooses no
    // review.
    CKdReview* chosen = nullptr;
    bool stored = false;
    script.RunAround([&] { stored = shell_->GetProgrammeEditing().EditDossier(*picked, chosen); });
    EXPECT_TRUE(stored);
    EXPECT_EQ(chosen, nullptr);
    ASSERT_NE(picked->GetFilm(), nullptr);
    // The film keeps the year as a distance from 1800, so 1999 is stored as 199.
    EXPECT_EQ(picked->GetFilm()->GetYear(), 1999 - 1800);
}

TEST_F(AlertAndProcessWindowsTest, TheDatabaseStatisticsShowTheDemoWeek)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    // The first view is checked by its row count; the day view is then chosen through SelectNode
    // with the Monday of the demo week, and given time to paint again before its picture.
    DialogScript script;
    script.WaitUntil("painted", Painted())
        .Do("the full view",
              [](wxWindow& dialog) {
                  const GridModel& grid = static_cast<CKdFileStatisticsDialog&>(dialog).GetGrid();
                  // The one week of the demo database.
                  EXPECT_EQ(grid.GetRowCount(), 1u);
              })
        .Screenshot("database-statistics")
        .Do("the day view",
            [](wxWindow& dialog) { static_cast<CKdFileStatisticsDialog&>(dialog).SelectNode(2, FixtureMonday()); })
        .WaitUntil("painted", Painted())
        .Screenshot("database-statistics-day")
        .Press("wxID_OK");
    // Opens the dialog through the menu command, so the command's way to the dialog is tested
    // along with the window.
    script.RunAround([this] { shell_->ExecuteCommand(kCmdStatistics); });
}

TEST_F(AlertAndProcessWindowsTest, TheEncyclopediaStatisticsOpen)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    // The encyclopedia is not part of the demo database; where the program has none, the test is
    // skipped instead of failed.
    if (shell_->GetApp().GetCatalogue() == nullptr)
        GTEST_SKIP() << "no encyclopedia in the program folder";
    // The text of the page is checked at once, but drawing follows later, so two waits of 31 ticks
    // each come before the picture.
    DialogScript script;
    // The browser draws its page some ticks after it was written.
    script
        .Do("the page written",
            [](wxWindow& dialog) {
                // Reads the document handed to the browser, which does not depend on the drawing.
                // A failure prints its first 200 characters.
                const std::string page = U(static_cast<CKdCatalogueStatisticsDialog&>(dialog).GetBrowser().GetDocument());
                EXPECT_NE(page.find("<html"), std::string::npos) << page.substr(0, 200);
            })
        .WaitUntil("the page drawn", Painted())
        .WaitUntil("the page drawn", Painted())
        .Screenshot("catalogue-statistics")
        .Press("wxID_OK");
    script.RunAround([this] { shell_->ExecuteCommand(kCmdCatalogueStatistics); });
}

} // namespace
