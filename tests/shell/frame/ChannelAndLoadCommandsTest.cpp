// The channel subscription and the load options of a programme download as
// the running program opens them from its commands, the download also with
// the program's own programme job against the demo television site.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/choice.h>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "dialogs/CKdChannelsDialog.h"
#include "dialogs/CKdExpertsDialog.h"
#include "dialogs/CKdProcessManagerDialog.h"
#include "dialogs/WebViewPane.h"
#include "dialogs/logic/ProcessLog.h"
#include "platform/jobs/JobMessage.h"
#include "shell/ProcessJobFactory.h"
#include "shell/frame/CKdFrame.h"
#include "tests/dialogs/PaneLoading.h"
#include "tests/platform/http/LoopbackServer.h"
#include "tests/shell/frame/ShellFixture.h"
#include "tests/support/FileContent.h"
#include "tests/support/TestText.h"
#include "tests/support/window/DialogScript.h"
#include "tests/support/window/WindowScreenshot.h"
#include "tests/tools/server/RunningServer.h"
#include "tools/database/DemoDatabaseSourceReader.h"
#include "tools/server/DemoListingSite.h"
#include "ui/CommandIds.h"
#include "ui/WxText.h"

namespace {

using kd::test::DialogScript;
using kd::test::RunningServer;
using kd::test::ShellFixture;
using kd::test::U;
using kd::test::W;

// Goes through W() into the job's message and into the search of the log, while the frame's status
// text comes back through U() to be compared with it as it stands here.
constexpr const char* kStatus = "Идёт загрузка программ с сайта \"Экран\"...";

// A programme job that only says what it does, once started.
class TalkingProgramsJob : public WorkerJob {
public:
    // The bridge is kept by reference, so it has to outlive the job; the frame is known by its
    // target id alone, with no pointer to it.
    TalkingProgramsJob(kd::JobBridge& bridge, kd::TargetId frame) : bridge_(bridge), frame_(frame) {}
    JobKind Kind() const override { return JobKind::LoadPrograms; }
    // No thread is begun: the one status message is posted from the caller's thread and Start
    // returns. No message about an end follows, so nothing from this job replaces the status
    // before the test reads it.
    bool Start() override
    {
        bridge_.Post(frame_, kd::JobMessage::Data(kd::ThreadDataCode::StatusText, std::make_unique<std::string>(W(kStatus))));
        return true;
    }
    // Suspend and Resume return the count from before the change, as the Windows thread calls do:
    // from 0, Suspend gives 0 and leaves 1, then Resume gives 1 and leaves 0.
    int Suspend() override { return suspended_++; }
    int Resume() override { return suspended_--; }
    void Cancel() override {}

private:
    kd::JobBridge& bridge_;
    kd::TargetId frame_;
    int suspended_ = 0;
};

// Makes no job until armed, then programme jobs only.
class ArmedJobs : public ProcessJobFactory {
public:
    bool HasUpdateServer() const override { return false; }
    std::shared_ptr<WorkerJob> MakeUpdateJob() override { return nullptr; }
    // Setting shell is what arms the factory. A null result is a case the program has to cope
    // with, and one test below relies on it. The frame must exist by now because its target id is
    // given to the job here.
    std::shared_ptr<WorkerJob> MakeProgramsJob() override
    {
        if (shell == nullptr || shell->GetFrame() == nullptr)
            return nullptr;
        made = std::make_shared<TalkingProgramsJob>(shell->GetBridge(), shell->GetFrame()->GetTargetId());
        return made;
    }
    std::shared_ptr<WorkerJob> MakeReviewsJob(CKdMovie&, bool) override { return nullptr; }
    std::shared_ptr<WorkerJob> MakeAutoExportJob(std::vector<std::shared_ptr<CKdAutoExport>>) override
    {
        return nullptr;
    }

    // Not owned; it stays null while the program starts, so a job asked for too early would not be
    // made.
    KadrumShell* shell = nullptr;
    // Shares ownership with the caller, so the test can still ask the job for its id after the
    // command has returned. A further job would take its place.
    std::shared_ptr<WorkerJob> made;
};

// Entries come in the order of the box. A box that is missing or of another class gives an empty
// list, which then fails the comparison in the test instead of crashing it.
std::vector<std::string> ChannelBoxOf(CKdFrame& frame)
{
    auto* box = dynamic_cast<wxChoice*>(frame.FindWindow(CKdFrame::ToWxId(kCmdChannelBox)));
    std::vector<std::string> entries;
    if (box != nullptr)
        for (unsigned i = 0; i < box->GetCount(); ++i)
            entries.push_back(box->GetString(i).utf8_string());
    return entries;
}

// The process manager's lines of the job's latest record; null when it has
// none.
const std::vector<std::string>* LogOf(CKdFrame& frame, const WorkerJob* job)
{
    // Lets a caller pass the result of a failed job lookup straight in; the outcome is the same
    // null as for a job without a record.
    if (job == nullptr)
        return nullptr;
    const ProcessLog& log = frame.GetProcessManager().GetLog();
    const auto& records = log.GetRecords();
    // Searched from the back, since one job may have several records and the newest is wanted.
    // With records of jobs 7, 8, 7 the search for 7 finds the third.
    const auto found = std::find_if(records.rbegin(), records.rend(),
                                    [job](const ProcessLog::Record& record) { return record.job == job->GetId(); });
    // The pointer leads into the log's own storage, so it is to be read before the log changes
    // again.
    return found == records.rend() ? nullptr : &log.LinesOf(*found);
}

class ChannelAndLoadCommandsTest : public ShellFixture {
protected:
    ChannelAndLoadCommandsTest()
    {
        // Written before Start, so the shell already finds automatic starting switched off and the
        // jobs seen in a test come from its own command.
        settings_.SetNumber("Settings\\Connections", "AutoStartThreads", 0);
        // Hands the base fixture this factory in place of the program's own; it has to happen
        // before Start builds the shell.
        jobs_ = &jobs;
    }
    std::vector<std::string> ChannelBox() const { return ChannelBoxOf(*shell_->GetFrame()); }
    ArmedJobs jobs;
};

// The channel's item under the node of that title.
void SelectUnder(wxWindow& shown, std::uint16_t channel, const char* node)
{
    // The cast to a reference throws when another dialog is open, so a wrong dialog cannot be
    // mistaken for a missing channel.
    auto& dialog = dynamic_cast<CKdChannelsDialog&>(shown);
    CKdChannelsTreeCtrl& tree = CKdChannelsDialog::kAllTree.In(dialog);
    // A channel has an item in more than one branch of the tree, such as its zone and the
    // alphabetical list. The title of the parent tells which of them is meant.
    for (const wxTreeItemId& item : dialog.ItemsOf(channel))
        if (tree.GetItemText(tree.GetItemParent(item)).utf8_string() == node) {
            tree.SelectItem(item);
            return;
        }
    // Reached when no item of the channel has that parent. The failure is recorded without ending
    // the script, so the dialog can still be closed by the later steps.
    ADD_FAILURE() << "channel " << channel << " is not under " << node;
}

// The channel box lists the channels with programmes under the tree's node:
// the two subscribed ones have none yet, the one given up leaves it.
TEST_F(ChannelAndLoadCommandsTest, ChannelsSubscribedAndGivenUpInTheDialogReachTheDatabaseAndTheChannelBox)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    // The starting point for the comparison below: one entry for all channels, then the three that
    // already have programmes.
    EXPECT_EQ(ChannelBox(), (std::vector<std::string> {"Все каналы", "Дом кино", "Первый канал", "Россия К"}));

    DialogScript script;
    // The three choices reach a channel by both kinds of branch. ID_3 subscribes the selected
    // channel and ID_4 gives it up, each acting on the selection made in the step before it.
    script.Do("choose НТВ in its zone", [](wxWindow& shown) { SelectUnder(shown, 3, "Федеральные каналы"); })
        .Press("ID_3")
        .Do("choose Москва 24 alphabetically",
            [](wxWindow& shown) { SelectUnder(shown, 10, "Все каналы по алфавиту"); })
        .Press("ID_3")
        .Do("choose Россия К", [](wxWindow& shown) { SelectUnder(shown, 5, "Все каналы по алфавиту"); })
        .Press("ID_4")
        .Screenshot("channels-demo")
        .Do("the subscribed tab", [](wxWindow& shown) { dynamic_cast<CKdChannelsDialog&>(shown).SelectTab(1); })
        .Screenshot("channels-demo-subscribed")
        .Press("wxID_OK");
    // The command opens a dialog and comes back when it closes, so the script has to be in place
    // around the call; steps written after it would come too late.
    script.RunAround([this] { shell_->ExecuteCommand(kCmdChannels); });
    Pump();

    EXPECT_EQ(ChannelBox(), (std::vector<std::string> {"Все каналы", "Дом кино", "Первый канал"}));
    const CKdBase& database = *shell_->GetDocument().GetDatabase();
    EXPECT_TRUE(database.FindLocale(3)->IsSubscribed());
    EXPECT_TRUE(database.FindLocale(10)->IsSubscribed());
    EXPECT_FALSE(database.FindLocale(5)->IsSubscribed());
    // Collected from the subscribed channels and sorted, because the list of channels need not
    // follow their order numbers. Five channels must give 0 to 4: a gap such as 0, 1, 3, 4, 5 or a
    // number used twice fails.
    std::vector<std::int32_t> orders;
    for (const auto& locale : database.Locales())
        if (locale->IsSubscribed())
            orders.push_back(locale->GetOrder());
    std::sort(orders.begin(), orders.end());
    EXPECT_EQ(orders, (std::vector<std::int32_t> {0, 1, 2, 3, 4})) << "the subscribed ones are numbered anew";
    EXPECT_TRUE(shell_->GetDocument().IsModified());
}

TEST_F(ChannelAndLoadCommandsTest, TheLoadOptionsStartTheProgrammeJobWhoseStatusReachesTheFrame)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    // The factory is still unarmed here, so this also shows that nothing was made while starting.
    ASSERT_EQ(jobs.made, nullptr) << "no programme job at the start";
    const std::shared_ptr<CKdKernel>& kernel = shell_->GetApp().GetKernel();
    ASSERT_FALSE(kernel->GetExperts().empty());
    // An hour after the fixture's present, so each expert has a next-try time that has not come
    // yet. Without it the zeros expected below would prove nothing.
    const std::time_t resting = FixtureNow() + 3600;
    for (const auto& expert : kernel->GetExperts())
        expert->SetNotBefore(resting);
    // Armed after the start, when the frame exists, and before the command that asks for the job.
    jobs.shell = shell_.get();

    DialogScript script;
    // ID_1196 is the thorough search, the choice that makes the waiting times set above disappear.
    script.SetCheck("ID_1196", true).Screenshot("load-programmes-demo").Press("wxID_OK");
    script.RunAround([this] { shell_->ExecuteCommand(kCmdUpdatePrograms); });
    Pump();

    ASSERT_NE(jobs.made, nullptr);
    EXPECT_TRUE(shell_->GetApp().IsDownloadRequested());
    for (const auto& expert : kernel->GetExperts()) {
        EXPECT_EQ(expert->GetNotBefore(), 0) << "the thorough search clears every next-try time";
        // The stored time stays as it was set: clearing affects the time in use and leaves the
        // stored one alone.
        EXPECT_EQ(expert->GetStoredNotBefore(), resting);
    }
    // The text travelled from the job's Start over the bridge to the frame, which Pump gave its
    // turn.
    EXPECT_EQ(U(shell_->GetFrame()->GetJobStatusText()), kStatus);
    const std::vector<std::string>* log = LogOf(*shell_->GetFrame(), jobs.made.get());
    ASSERT_NE(log, nullptr) << "the programme job is in the process manager";
    EXPECT_NE(std::find(log->begin(), log->end(), W(kStatus)), log->end());
}

TEST_F(ChannelAndLoadCommandsTest, WithoutAProgrammeJobTheLoadOptionsStillRequestTheDownload)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    // The factory is left unarmed, so MakeProgramsJob answers null and the request has to stand
    // without a job behind it.
    DialogScript script;
    script.Press("wxID_OK");
    script.RunAround([this] { shell_->ExecuteCommand(kCmdUpdatePrograms); });
    Pump();
    EXPECT_EQ(jobs.made, nullptr);
    EXPECT_TRUE(shell_->GetApp().IsDownloadRequested());
    // The status bar tells that the search started.
    EXPECT_EQ(U(shell_->GetFrame()->GetJobStatusText()), "Идёт поиск новых телепрограмм...");
}

TEST_F(ChannelAndLoadCommandsTest, TheSourcesKeptAreOfferedTheLoadOptionsAtOnce)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    DialogScript script;
    // The wait comes first because the dialog loads its description on its own time; a picture
    // taken at once could show it half filled.
    script
        .WaitUntil("the summary shows", kd::test::AfterDescriptionLoading<CKdExpertsDialog>())
        .Screenshot("sources-demo")
        .Press("wxID_OK")
        .Do("the load options follow", [](wxWindow& shown) {
            // The same script goes on in the second dialog, so its name is checked before the
            // cancel is pressed in it.
            EXPECT_EQ(shown.GetName(), "dlg_227");
        })
        .Press("wxID_CANCEL");
    script.RunAround([this] { shell_->ExecuteCommand(kCmdSources); });
    Pump();
    // Cancelling the options withdraws the whole search, although the sources themselves were
    // confirmed with OK.
    EXPECT_FALSE(shell_->GetApp().IsDownloadRequested());
    EXPECT_EQ(jobs.made, nullptr);
}

// The program's own programme job against the demo television site served on
// the loopback address, its site description pointed there.
class DemoSiteLoadTest : public ShellFixture {
protected:
    DemoSiteLoadTest()
    {
        // A proxy set in the environment could take the requests meant for the loopback address,
        // so the variables go before anything is loaded.
        kd::test::ClearProxyVariables();
        settings_.SetNumber("Settings\\Connections", "AutoStartThreads", 0);
        std::filesystem::create_directories(temp_.Path() / "server");
        const std::filesystem::path description = Folder() / "Sites" / "demo.kds";
        std::string text = kd::test::ReadText(description);
        const std::string named = "http://127.0.0.1:38631/";
        // The members are built before this body runs, so the server already knows its root
        // address. Each place that names the fixed address is rewritten, and the file must be
        // saved before Start reads it.
        for (std::size_t at = text.find(named); at != std::string::npos; at = text.find(named, at))
            text.replace(at, named.size(), server_.Server().RootUrl());
        kd::test::WriteFile(description, text);
    }
    // Static because it runs while the members are still being built: it works from the path
    // alone.
    static DemoListingSite Site(const std::filesystem::path& description)
    {
        DemoDatabaseSource listings;
        // The site offers both files joined: the channels and showings of the database file first,
        // then those of the listings, which is how it can have programmes the database lacks.
        for (const char* file : {"/data/database/demo.tsv", "/data/listings/demo.tsv"}) {
            DemoDatabaseSource source = DemoDatabaseSourceReader::ReadFile(std::string(KADRUM_SOURCE_DIR) + file);
            listings.channels.insert(listings.channels.end(), source.channels.begin(), source.channels.end());
            listings.showings.insert(listings.showings.end(), source.showings.begin(), source.showings.end());
        }
        return DemoListingSite(std::move(listings), DemoListingSite::ReadChannelNames(description.string()));
    }
    // Lets the job run until its pass ends, for a bounded number of rounds.
    void WaitForThePass()
    {
        // Ends when the request is cleared or after 6000 rounds of 10 ms, about a minute at the
        // least. Running out of rounds is not reported here, so callers check the request
        // themselves.
        for (int round = 0; round < 6000 && shell_->GetApp().IsDownloadRequested(); ++round) {
            wxYield();
            Pump();
            wxMilliSleep(10);
        }
    }
    // The first programme job in the process list, or null. The list keeps ownership, so the
    // pointer is good while the job stays there.
    const WorkerJob* ProgrammeJob() const
    {
        for (const auto& job : shell_->GetProcesses().GetJobs())
            if (job->Kind() == JobKind::LoadPrograms)
                return job.get();
        return nullptr;
    }

    // Declared before the server, which takes its address: the site is built first and, on the way
    // out, destroyed last.
    DemoListingSite site_ {Site(Folder() / "Sites" / "demo.kds")};
    RunningServer server_ {temp_.Path() / "server", &site_};
};

TEST_F(DemoSiteLoadTest, ASearchOnTheDemoSiteLoadsItsListingsAndTellsSoInTheProcessLog)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    const CKdBase& database = *shell_->GetDocument().GetDatabase();
    ASSERT_TRUE(database.FindLocale(2)->IsSubscribed());
    // Monday plus 2 is Wednesday, channel 2. The empty place is what makes the later find a proof
    // of loading.
    ASSERT_EQ(database.FindUnit(AddDays(FixtureMonday(), 2), 2), nullptr) << "Россия 1 has no programmes yet";
    // Shown, the manager keeps the record of the ended pass with its lines.
    shell_->GetFrame()->ShowProcessManager(CKdFrame::kShowNormal);

    DialogScript script;
    script.SetCheck("ID_1197", true)
        .Do("the demo site is the one chosen", [](wxWindow& shown) {
            const wxChoice& sites = *dynamic_cast<wxChoice*>(shown.FindWindow("ID_1052"));
            EXPECT_EQ(sites.GetStringSelection().utf8_string(), "Демо-телегид");
        })
        .Screenshot("load-programmes-demo-site")
        .Press("wxID_OK");
    script.RunAround([this] { shell_->ExecuteCommand(kCmdUpdatePrograms); });
    WaitForThePass();

    // The wait can also end by running out of rounds, and the checks below would then look at an
    // unfinished pass.
    ASSERT_FALSE(shell_->GetApp().IsDownloadRequested()) << "the pass ended";
    const WorkerJob* job = ProgrammeJob();
    ASSERT_NE(job, nullptr);
    const std::vector<std::string>* log = LogOf(*shell_->GetFrame(), job);
    ASSERT_NE(log, nullptr);
    EXPECT_NE(std::find(log->begin(), log->end(), W("Идёт загрузка программ: Демо-телегид...")), log->end());
    EXPECT_NE(database.FindUnit(AddDays(FixtureMonday(), 2), 2), nullptr) << "Россия 1 came from the site, today";
    // The status line tells how the pass ended.
    EXPECT_EQ(U(shell_->GetFrame()->GetJobStatusText()), "Поиск телепрограмм завершён: получены новые телепрограммы.");
    // Россия 1 has joined the box between its neighbours, since it has programmes now.
    EXPECT_EQ(ChannelBoxOf(*shell_->GetFrame()),
              (std::vector<std::string> {"Все каналы", "Дом кино", "Первый канал", "Россия 1", "Россия К"}));

    // Again at once, with the manager closed: the site has nothing new. The
    // pass says so, and the manager keeps its record for the user to look at.
    shell_->GetFrame()->ShowProcessManager(CKdFrame::kShowHidden);
    DialogScript again;
    again.Press("wxID_OK").ExpectMessage("Новые телепрограммы не обнаружены!", kIdOk);
    // The waiting is done inside the call, unlike in the first pass: the message box comes up
    // after the command has returned, and the script must still be there to answer it.
    again.RunAround([this, &again] {
        shell_->ExecuteCommand(kCmdUpdatePrograms);
        // Read before any waiting, so it shows the text set by the command itself and not one from
        // the end of the pass.
        EXPECT_EQ(U(shell_->GetFrame()->GetJobStatusText()), "Идёт поиск новых телепрограмм...");
        WaitForThePass();
        // The request may be cleared before the message is shown, so up to 100 further rounds,
        // about a second or more, are given to it.
        for (int round = 0; round < 100 && again.GetMessages().empty(); ++round) {
            wxYield();
            Pump();
            wxMilliSleep(10);
        }
    });
    ASSERT_FALSE(shell_->GetApp().IsDownloadRequested()) << "the second pass ended";
    EXPECT_EQ(U(shell_->GetFrame()->GetJobStatusText()), "Поиск телепрограмм завершён: новых телепрограмм нет.");
    EXPECT_EQ(again.GetMessages().size(), 1u);
    const auto& records = shell_->GetFrame()->GetProcessManager().GetLog().GetRecords();
    ASSERT_FALSE(records.empty());
    // The newest record belongs to the second pass. It is no longer running yet still listed,
    // though the manager was hidden the whole time.
    EXPECT_FALSE(records.back().running);
    EXPECT_TRUE(records.back().listed);
    EXPECT_EQ(U(records.back().lines.back()), "Процесс завершён.");
    shell_->GetFrame()->ShowProcessManager(CKdFrame::kShowNormal);
    kd::test::WriteWindowScreenshot(shell_->GetFrame()->GetProcessManager(), "process-manager-after-download");
}

} // namespace
