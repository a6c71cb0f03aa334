#pragma once
// A running program on a temporary program folder seeded from the build's
// data, with scripted wizards and file dialogs, an in-memory settings store
// and a silent sound player. Dialogs of the commands are the program's own;
// a test may give the jobs.
// The demo database is the one of the fixed test week, the zone is pinned and
// the clock stands at Wednesday noon of that week.

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/utils.h>

#include "core/CKdBase.h"
#include "core/CKdLocale.h"
#include "core/CKdTopic.h"
#include "core/CKdUnit.h"

#include "core/TvDate.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/text/Cp1251.h"
#include "shell/DocumentFileDialogs.h"
#include "shell/DocumentWizards.h"
#include "shell/ProgramFolderSeeder.h"
#include "shell/QuickStartWizard.h"
#include "shell/UpdateWizardRunner.h"
#include "shell/frame/CKdFrame.h"
#include "shell/frame/KadrumShell.h"
#include "tests/support/FixedClock.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/RecordingSoundPlayer.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDates.h"
#include "tests/support/WxTestEnvironment.h"

namespace kd::test {

using SilentPlayer = RecordingSoundPlayer;

class ScriptedStart : public DocumentWizards, public QuickStartWizard, public UpdateWizardRunner {
public:
    bool RunUpdateWizard(CKdKernel&) override { return false; }
    bool RunNewDatabaseWizard(NewDatabase& choice) override
    {
        ++newDatabaseRuns;
        if (!newDatabase)
            return false;
        choice.path = *newDatabase;
        return true;
    }
    bool Run(SetupWizardContext& context) override
    {
        ++quickStartRuns;
        offeredCategories = context.categories;
        return finishQuickStart;
    }

    bool finishQuickStart = true;
    std::optional<std::string> newDatabase; // Windows-1251
    int newDatabaseRuns = 0, quickStartRuns = 0;
    std::vector<std::uint8_t> offeredCategories;
};

class ScriptedFileDialogs : public DocumentFileDialogs {
public:
    std::optional<std::string> ChooseFileToOpen() override { return toOpen; }
    std::optional<std::string> ChooseFileToSave(const std::string&) override { return toSave; }
    std::optional<std::string> toOpen, toSave;
};

class ShellFixture : public ::testing::Test {
protected:
    ShellFixture()
        : runtime_("XDG_RUNTIME_DIR", (temp_.Path() / "run").string().c_str()),
          config_("XDG_CONFIG_HOME", (temp_.Path() / "config").string().c_str())
    {
        std::filesystem::create_directories(temp_.Path() / "run");
        std::filesystem::permissions(temp_.Path() / "run", std::filesystem::perms::owner_all);
        std::string error;
        EXPECT_TRUE(ProgramFolderSeeder::Seed(KADRUM_BUILD_DATA, Folder(), error)) << error;
        std::filesystem::copy_file(KADRUM_FIXTURE_DATABASE, Folder() / "Databases" / "Demo.kdm",
                                   std::filesystem::copy_options::overwrite_existing);
        settings_.SetNumber("Settings\\General", "ShowStartup", 0);
        settings_.SetNumber("Settings\\General", "HideOnExit", 0);
    }
    ~ShellFixture() override
    {
        if (shell_) {
            CloseFrame();
            shell_->ShutDown();
        }
    }

    // The Monday of the demo database's week (a day value).
    static std::time_t FixtureMonday()
    {
        int year = 0, month = 0, day = 0;
        std::sscanf(KADRUM_FIXTURE_WEEK, "%d-%d-%d", &year, &month, &day);
        return DayOf(year, month, day);
    }
    // Wednesday noon of that week in the pinned zone: no reminder is due.
    static std::time_t FixtureNow() { return At(AddDays(FixtureMonday(), 2), 12, 0); }

    std::filesystem::path Folder() const { return temp_.Path() / "Kadrum"; }
    std::string DemoDatabase() const { return kd::Utf8ToCp1251((Folder() / "Databases" / "Demo.kdm").string()); }
    std::string InFolder(const std::string& name) const { return kd::Utf8ToCp1251((Folder() / name).string()); }

    KadrumShell& MakeShell()
    {
        shell_ = std::make_unique<KadrumShell>(
            KadrumShell::Services {settings_, sounds_, start_, files_, start_, start_, nullptr, jobs_}, Folder());
        return *shell_;
    }
    bool Start(std::optional<std::string> file)
    {
        KadrumShell::StartOptions options;
        options.file = std::move(file);
        options.splashPauseMs = 0;
        return MakeShell().Start(options);
    }

    // Lets the windows paint and take the input simulated, for a moment.
    static void LetItPaint()
    {
        for (int round = 0; round < 30; ++round) {
            wxYield();
            wxMilliSleep(10);
        }
    }

    // The programmes of the day the grid lists for all channels: those of
    // subscribed channels that are not excluded.
    std::size_t ProgrammesOf(std::time_t day) const
    {
        const CKdBase& database = *shell_->GetDocument().GetDatabase();
        std::size_t count = 0;
        for (const auto& unit : database.Units()) {
            const CKdLocale* locale = database.FindLocale(unit->GetChannel());
            if (unit->GetDay() != day || locale == nullptr || !locale->IsSubscribed())
                continue;
            for (const CKdTopic* topic : unit->Topics())
                count += (topic->GetFlags() & CKdTopic::kExcluded) == 0;
        }
        return count;
    }

    // Lets wx run what is queued, deleted windows included.
    static void Pump()
    {
        for (int round = 0; round < 5; ++round) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
        }
    }
    // Runs the events until the file is there or the time is up.
    bool WaitFor(const std::filesystem::path& file)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < limit) {
            Pump();
            wxMilliSleep(10);
        }
        for (int round = 0; round < 20; ++round) {
            Pump();
            wxMilliSleep(5);
        }
        return std::filesystem::exists(file);
    }
    void CloseFrame()
    {
        if (CKdFrame* frame = shell_->GetFrame()) {
            frame->Exit();
            Pump();
        }
    }

    ScopedZone zone_ {KADRUM_FIXTURE_ZONE};
    FixedClock clock_ {FixtureNow()};
    TempFolder temp_;
    ScopedEnvironment runtime_;
    ScopedEnvironment config_;
    kd::MemorySettingsStore settings_;
    SilentPlayer sounds_;
    ScriptedStart start_;
    ScriptedFileDialogs files_;
    RecordingMessageBox messages_;
    // The jobs the shell makes; null: the program's own.
    ProcessJobFactory* jobs_ = nullptr;
    std::unique_ptr<KadrumShell> shell_;
};

} // namespace kd::test
