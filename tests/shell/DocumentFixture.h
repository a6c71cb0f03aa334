#pragma once
// A document on a temporary program folder with recording stand-ins for its
// views, alerts, jobs and wizards, a kernel of ten channels and two experts,
// Moscow time and a clock the test moves.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CKdBase.h"
#include "core/CKdChannel.h"
#include "core/CKdExpert.h"
#include "core/CKdKernel.h"
#include "core/DatabaseFile.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/NumberSetting.h"
#include "platform/text/Cp1251.h"
#include "shell/CKdApp.h"
#include "shell/CKdDocument.h"
#include "shell/DocumentAlerts.h"
#include "shell/DocumentProcesses.h"
#include "shell/DocumentViews.h"
#include "shell/DocumentWizards.h"
#include "tests/core/DatabaseFixture.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/TempFolder.h"

namespace kd::test {

class RecordingViews : public DocumentViews {
public:
    // Counted in released, not in a counter named after the method.
    void SaveTreeMode() override { ++released; }
    void SaveColumnLayout() override {}
    CKdTopic* GetShownProgramme() const override { return shown; }
    // Stores the pointer that GetShownProgramme hands back. The topic is not owned, so it must
    // outlive its use here.
    void ShowProgramme(CKdTopic* topic) override { shown = topic; }
    void BlankDossier() override {}
    void RememberDossier() override { ++remembered; }
    void RestoreDossier() override { ++restored; }
    // Adds up units, not calls: two merges that touch 3 and 2 units give 5.
    void RefreshAfterMerge(const std::vector<CKdUnit*>& touched) override { refreshed += touched.size(); }
    void RefreshFilmRows(CKdMovie&) override {}
    void RebuildTree() override { ++rebuilt; }
    void RefillGrid(CKdTopic*) override {}

    CKdTopic* shown = nullptr;
    int released = 0, remembered = 0, restored = 0, rebuilt = 0;
    std::size_t refreshed = 0;
};

class RecordingAlerts : public DocumentAlerts {
public:
    void ClearAlerts() override {}
    void RaiseNewChannelsAlert() override { ++newChannels; }
    void RaiseReminderAlert() override { ++reminders; }
    // The call count grows, while notices and addedTopics describe the latest call alone. The
    // updates come by non-const reference but are left in place, so the caller still owns them
    // afterwards.
    void RaiseNewProgramsAlert(std::vector<std::unique_ptr<CKdUpdate>>& updates,
                               const std::vector<CKdTopic*>& added) override
    {
        ++newPrograms;
        notices = updates.size();
        addedTopics = added.size();
    }
    int newChannels = 0, reminders = 0, newPrograms = 0;
    std::size_t notices = 0, addedTopics = 0;
};

class RecordingProcesses : public DocumentProcesses {
public:
    // Only a stop of all processes is counted; a call with false leaves no trace. StopAllProcesses
    // has its own counter, stopAll, and the two should not be mixed up in a check.
    void StopProcesses(bool all) override { stops += all ? 1 : 0; }
    void StartProcesses(bool) override { ++schedulerStarts; }
    void StopAllProcesses() override { ++stopAll; }
    void StartAllProcesses() override { ++startAll; }
    void StopReviewProcess(int, const CKdMovie&) override {}
    // Counts periodic runs only, so a zero in exports does not rule out a call with false.
    void RunDueAutoExports(bool periodic) override { exports += periodic ? 1 : 0; }
    int stops = 0, schedulerStarts = 0, stopAll = 0, startAll = 0, exports = 0;
};

class ScriptedWizards : public DocumentWizards {
public:
    // A test that sets no function gets false, as if the user had cancelled. The run is counted in
    // both cases, which tells a cancelled wizard from one that was not started.
    bool RunUpdateWizard(CKdKernel& kernel) override
    {
        ++updateRuns;
        return update ? update(kernel) : false;
    }
    bool RunNewDatabaseWizard(NewDatabase& choice) override
    {
        ++newRuns;
        return create ? create(choice) : false;
    }
    std::function<bool(CKdKernel&)> update;
    std::function<bool(NewDatabase&)> create;
    int updateRuns = 0, newRuns = 0;
};

// An expert whose id is given (a real one takes it from its module).
class FixedIdExpert : public CKdExpert {
public:
    FixedIdExpert(std::uint32_t id, std::string module) : id_(id) { SetModuleName(std::move(module)); }
    std::uint32_t GetId() const override { return id_; }

private:
    std::uint32_t id_;
};

// Channel ids run from 1 to the given number, so MakeKernel(10) has channels 1 to 10 and no
// channel 0. The two experts are added whatever the number is.
inline std::shared_ptr<CKdKernel> MakeKernel(int channels)
{
    auto kernel = std::make_shared<CKdKernel>();
    for (int c = 1; c <= channels; ++c)
        kernel->GetChannels().push_back(std::make_unique<CKdChannel>(
            static_cast<std::uint16_t>(c), 1, "Channel " + std::to_string(c), std::vector<std::uint16_t> {}, 0, 0));
    kernel->GetExperts().push_back(std::make_shared<FixedIdExpert>(kFixtureExpert, "test.dll"));
    kernel->GetExperts().push_back(std::make_shared<FixedIdExpert>(PackExpert("NEWS"), "news.dll"));
    return kernel;
}

class DocumentFixture {
public:
    DocumentFixture()
    {
        app.SetKernel(kernel);
        app.LoadSettings();
    }
    // The app and the document are constructed from sibling members, so a copied fixture could
    // stay tied to the members of another one.
    DocumentFixture(const DocumentFixture&) = delete;
    DocumentFixture& operator=(const DocumentFixture&) = delete;

    // A file of the program folder, as the document names it.
    std::string PathOf(const std::string& name) const { return Utf8ToCp1251((home.Path() / name).string()); }
    std::filesystem::path DiskPath(const std::string& path) const { return Cp1251ToUtf8(path); }

    // The generated database written to a file of the folder.
    std::string WriteGenerated(const std::string& name, int channels = 10, int days = 3)
    {
        CKdBase base;
        GeneratedShape shape;
        shape.channels = channels;
        shape.days = days;
        shape.perDay = 6;
        shape.films = 8;
        shape.reviewed = 2;
        shape.queued = 1;
        // The data begins on the same fixed Monday on which the clock stands at noon, so results
        // do not depend on the day the tests run.
        shape.firstDay = firstDay;
        GenerateDatabase(base, shape);
        return Write(name, base);
    }
    std::string Write(const std::string& name, CKdBase& base)
    {
        // The CP1251 path is returned because the document expects that form, while the save
        // itself needs the disk path.
        const std::string path = PathOf(name);
        DatabaseFile(kernel.get()).Save(DiskPath(path), base, {});
        return path;
    }

    // Writes the value and loads the settings again, as a change in the store alone would not
    // reach values the app has already read.
    void Setting(const ::NumberSetting& setting, std::int32_t value)
    {
        setting.Write(store, value);
        app.LoadSettings();
    }

    // The zone has to come first: firstDay and now are calculated during construction and must
    // already follow Moscow time.
    ScopedZone zone {"Europe/Moscow"};
    const std::time_t firstDay = DayOf(2024, 3, 11); // a Monday
    std::time_t now = At(firstDay, 12, 0);
    const ManualClock clock {now};
    TempFolder home;
    MemorySettingsStore store;
    CKdApp app {store, home.Path()};
    std::shared_ptr<CKdKernel> kernel = MakeKernel(10);
    RecordingViews views;
    RecordingAlerts alerts;
    RecordingProcesses processes;
    ScriptedWizards wizards;
    RecordingMessageBox boxes;
    CKdDocument document {app, views, alerts, processes, wizards};
};

} // namespace kd::test
