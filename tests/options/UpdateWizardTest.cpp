/*
 * Runs the update wizard with a real update job against a test server and checks the pages, the
 * retry and cancel questions, the delivered kernel and the settings. The fixture's Run bundles the
 * services: a job factory that leads to MakeJob, callbacks that record kernels and busy states,
 * and a sheet runner that remembers the sheet and plays the script. MakeJob counts the attempts
 * and can change the server through beforeAttempt_ before the job is built. Steps wait on
 * PageState, since the update ends at its own time.
 */
#include "options/UpdateWizard.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CKdKernel.h"
#include "core/RegistrySettings.h"
#include "core/ShowMessageBox.h"
#include "loading/CKdThreadUpdateKernel.h"
#include "loading/ModuleSignature.h"
#include "options/CKdPropertySheet.h"
#include "options/CKdUpdateProcessPage.h"
#include "options/CKdUpdateVersionPage.h"
#include "options/OptionsTexts.h"
#include "options/UpdateWizardContext.h"
#include "options/UpdateWizardServices.h"
#include "platform/jobs/ModelLock.h"
#include "platform/lock/LockFolder.h"
#include "platform/settings/MemorySettingsStore.h"
#include "shell/windows/WxJobBridge.h"
#include "tests/dialogs/PaneLoading.h"
#include "tests/loading/UpdateTestSupport.h"
#include "tests/support/FixedClock.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/window/DialogScript.h"

namespace {

namespace fs = std::filesystem;
using kd::test::DialogScript;
using kd::test::U;
using kd::test::W;
using State = UpdateWizardFlow::State;

constexpr const char* kNext = "ID_12324";
constexpr const char* kFinish = "ID_12325";
// Exactly one hour after kServed, so a test can tell the time of the update from the time given to
// the served files.
constexpr std::time_t kNow = 1700003600;
constexpr std::time_t kServed = 1700000000;

class UpdateWizardTest : public ::testing::Test {
protected:
    UpdateWizardTest()
    {
        kd::test::ClearProxyVariables();
        // MakeJob points the update at these same three folders.
        for (const char* sub : {"Cache", "Libs", "Sites"})
            fs::create_directories(folder_.Path() / sub);
    }

    // Everything an update needs, the ini announcing the program version.
    void Serve(kd::test::UpdateServer& server, const char* appVersion)
    {
        // The files are signed with key_, whose public key MakeJob gives to ModuleSignature; both
        // have to come from the same pair. The ini has one zone, which the test finds again in the
        // delivered kernel.
        server.PutSigned("ini_file.zip",
                         kd::test::MakeZip({{"kadrum.ini", W(std::string("[Kadrum IniFile]\nIniVersion=1\nAppVersion=")
                                                             + appVersion + "\n\n[Zone]\nZNID=1\nTitle=Москва\n\n[End]\n")}}),
                         kServed, key_);
        server.PutSigned("images.zip", kd::test::MakeZip({{"images.dll", "LOGO"}}), kServed, key_);
        server.PutSigned("loader.zip", kd::test::MakeZip({{"loader.dll", "LOADER"}}), kServed, key_);
        server.PutSigned("sites.zip", kd::test::MakeZip({{"tvsite.kds", "<Site/>"}}), kServed, key_);
        // {template} is replaced from folders_: with "/design/" the link becomes
        // "/design/notes.css", with a single slash between folder and file.
        server.PutSigned("versions.htm",
                         W("<html><head><link rel=\"stylesheet\" href=\"{template}/notes.css\"></head>"
                           "<body><h3>Kadrum 3.1</h3><p>Новые возможности.</p></body></html>"),
                         kServed, key_);
    }

    std::shared_ptr<WorkerJob> MakeJob(const JobEnvironment& given, kd::TargetId target, const std::string& root)
    {
        // Counted before the hook runs, so the hook gets 1 for the first attempt and can fill the
        // server in time for the job built below.
        ++attempts_;
        if (beforeAttempt_)
            beforeAttempt_(attempts_);
        // given is const, so a copy takes the test's own lock folder.
        JobEnvironment environment = given;
        environment.lockFolder = &locks_;
        KernelUpdater::Settings settings;
        settings.serverRoot = root;
        settings.cacheFolder = folder_.Path() / "Cache";
        settings.libsFolder = folder_.Path() / "Libs";
        settings.sitesFolder = folder_.Path() / "Sites";
        settings.stampFile = folder_.Path() / "Stamps.txt";
        settings.keyFile = folder_.Path() / "user.key";
        // The announced version is measured against this one: 3.1 brings up the version page, 3.0
        // does not.
        settings.programVersion = "3.0";
        return std::make_shared<CKdThreadUpdateKernel>(environment, target, ConnectionSettings {},
                                                       std::make_shared<CKdKernel>(), settings,
                                                       std::make_shared<ModuleSignature>(key_.PublicKey()));
    }

    bool Run(DialogScript& script, const std::string& root)
    {
        const UpdateWizardServices services {
            bridge_,
            model_,
            settings_,
            folder_.Path() / "Cache",
            folders_,
            [this, root](const JobEnvironment& environment, kd::TargetId target) {
                return MakeJob(environment, target, root);
            },
            [this](std::unique_ptr<CKdKernel> kernel) { delivered_.push_back(std::move(kernel)); },
            [] { return true; },
            [this](bool on) { busy_.push_back(on); },
            [&](CKdPropertySheet& sheet) {
                // Set before the script starts, because PageState and VersionPage read it from
                // inside the steps.
                sheet_ = &sheet;
                return script.Run(sheet);
            },
        };
        return UpdateWizard::Run(nullptr, context_, services);
    }

    const CKdUpdateVersionPage& VersionPage() const
    {
        // A reference cast throws std::bad_cast if another page is active, so this is for steps
        // after the version page has shown.
        return dynamic_cast<const CKdUpdateVersionPage&>(*sheet_->GetActivePage());
    }
    State PageState() const
    {
        // A pointer cast gives null for another page or for none, and the state is then None; a
        // wait can therefore poll this while the pages change.
        const auto* page = dynamic_cast<const CKdUpdateProcessPage*>(sheet_->GetActivePage());
        return page == nullptr ? State::None : page->GetState();
    }
    std::function<bool()> Reached(State state)
    {
        // The state is read when the returned function is called, not here.
        return [this, state] { return PageState() == state; };
    }

    const kd::test::FixedClock clock_ {kNow};
    kd::test::TempFolder folder_ {"kadrum-update-wizard"};
    // Initialised from folder_, so it has to stay declared after it; members are destroyed in
    // reverse, this one before the folder.
    kd::LockFolder locks_ {folder_.Path() / "locks"};
    const kd::test::TestKeyPair key_;
    WxJobBridge bridge_;
    kd::ModelLock model_;
    kd::MemorySettingsStore settings_;
    UpdateWizardContext context_;
    std::vector<std::unique_ptr<CKdKernel>> delivered_;
    int attempts_ = 0;
    std::function<void(int)> beforeAttempt_;
    CKdPropertySheet* sheet_ = nullptr;
    const HtmlFolders folders_ {"/design/", "/design/", "/images/", "/program/"};
    // The busy states the wizard showed, in order.
    std::vector<bool> busy_;
};

TEST_F(UpdateWizardTest, AnUpdateThatEndsWellFinishesAndANewVersionIsShown)
{
    kd::test::UpdateServer server;
    Serve(server, "3.1");
    DialogScript script;
    script.ExpectTitle("Первый запуск Kadrum")
        .Screenshot("update-intro")
        .Press(kNext)
        .Do("only Back while the update runs",
            [&](wxWindow& shown) {
                // The update may have ended before this step runs, so the buttons are checked only
                // in the Running state.
                if (PageState() == State::Running) {
                    EXPECT_FALSE(CKdPropertySheet::kFinish.In(shown).IsShown());
                    EXPECT_FALSE(CKdPropertySheet::kNext.In(shown).IsEnabled());
                }
            })
        .WaitUntil("the update ended", Reached(State::Succeeded))
        .Do("the end is shown",
            [](wxWindow& shown) {
                EXPECT_EQ(CKdUpdateProcessPage::kStatus.In(shown).GetLabel().utf8_string(),
                          "Процесс обновления завершён!");
            })
        .Screenshot("update-process")
        .Press(kNext)
        .Do("the version page", [&](wxWindow&) { EXPECT_EQ(sheet_->GetActivePage()->GetPageId(), 221); })
        .WaitUntil("the notes show", kd::test::AfterLoading([&] { return VersionPage().GetNotes().IsShowingDocument(); }))
        .Do("the notes' placeholders are expanded",
            [&](wxWindow&) {
                const std::string notes = U(VersionPage().GetNotes().GetDocument());
                EXPECT_NE(notes.find("Новые возможности."), std::string::npos) << notes;
                EXPECT_EQ(notes.find("{template}"), std::string::npos) << notes;
                EXPECT_NE(notes.find("/design/notes.css"), std::string::npos) << notes;
            })
        .Screenshot("update-version")
        .Press(kFinish);
    EXPECT_TRUE(Run(script, server.Root()));
    EXPECT_EQ(busy_, (std::vector<bool> {true, false})) << "busy while the update ran";
    // Asserted because front() needs an element.
    ASSERT_EQ(delivered_.size(), 1u);
    EXPECT_EQ(delivered_.front()->GetZones().size(), 1u);
    EXPECT_EQ(context_.version, "3.1");
    EXPECT_EQ(RegistrySettings::AppVersion.Read(settings_), "3.1");
    // The time of the fixed clock, not the kServed of the files.
    EXPECT_EQ(RegistrySettings::KernelLastUpdate.Read(settings_), kNow);
}

TEST_F(UpdateWizardTest, AFailedUpdateIsRetriedAndADeclinedRetryCancelsWithoutTheQuestion)
{
    kd::test::UpdateServer server;
    // The server has the files from the second attempt on.
    beforeAttempt_ = [&](int attempt) {
        // Attempt 1 finds an empty server and fails; the Yes then starts attempt 2, which finds
        // the files. Version 3.0 equals the program's, so Finish appears without the version page.
        if (attempt == 2)
            Serve(server, "3.0");
    };
    DialogScript retried;
    retried.Press(kNext)
        .ExpectMessage(options_texts::kUpdateRetryQuestion, kIdYes)
        .WaitUntil("the second update ended", Reached(State::Succeeded))
        .Do("no newer version: Finish", [](wxWindow& shown) { EXPECT_TRUE(CKdPropertySheet::kFinish.In(shown).IsShown()); })
        .Press(kFinish);
    EXPECT_TRUE(Run(retried, server.Root()));
    EXPECT_EQ(attempts_, 2);
    EXPECT_EQ(delivered_.size(), 1u);
    EXPECT_EQ(RegistrySettings::AppVersion.Read(settings_), "");

    kd::test::UpdateServer empty;
    // attempts_ runs on, so the next run is attempt 3. With no hook the second server stays empty
    // and the update fails.
    beforeAttempt_ = {};
    DialogScript declined;
    declined.Press(kNext)
        .ExpectMessage(options_texts::kUpdateRetryQuestion, kIdNo);
    EXPECT_FALSE(Run(declined, empty.Root()));
    EXPECT_EQ(declined.GetMessages().size(), 1u); // no cancel question after it
    // Still the kernel of the first run; the failed one delivered none.
    EXPECT_EQ(delivered_.size(), 1u);
}

TEST_F(UpdateWizardTest, CancelDuringTheUpdateStopsItAndWaitsForItsThread)
{
    // A server that never finishes an answer: the update stays in its first download.
    kd::test::LoopbackServer stalling([](const kd::test::SeenRequest&) { return kd::test::Reply::Stall("PK", 1); });
    DialogScript script;
    // WaitForStall gets a zero timeout so that the condition returns at once and the waiting is
    // left to the script.
    script.Press(kNext)
        .WaitUntil("the download hangs", [&] { return stalling.WaitForStall(std::chrono::milliseconds(0)); })
        .Press("wxID_CANCEL")
        .ExpectMessage(options_texts::kSetupCancelQuestion, kIdNo)
        .Do("the update goes on", [&](wxWindow&) { EXPECT_EQ(PageState(), State::Running); })
        .Press("wxID_CANCEL")
        .ExpectMessage(options_texts::kSetupCancelQuestion, kIdYes);
    EXPECT_FALSE(Run(script, stalling.Url("/")));
    // True at the start, false at the first question, true again after No, false at the second;
    // Yes adds no further change.
    EXPECT_EQ(busy_, (std::vector<bool> {true, false, true, false})) << "not busy while a question waits";
    EXPECT_TRUE(delivered_.empty());
    EXPECT_EQ(RegistrySettings::KernelLastUpdate.Read(settings_), 0);
}

} // namespace
