/*
 * Checks how the dialog for loading programmes restricts the search to one site. The clock is
 * fixed and the job commands are replaced by a recorder, so a test can see both the sources'
 * earliest search times and the moment they were set. On OK the dialog must pause the jobs, set
 * the times and then resume; a refusal or Cancel must do none of this.
 */
#include "dialogs/CKdLoadProgramsDialog.h"

#include <gtest/gtest.h>

#include "core/ShowMessageBox.h"
#include "core/TvDate.h"
#include "dialogs/DialogTexts.h"
#include "loading/ProcessCommands.h"
#include "tests/dialogs/DialogKernel.h"
#include "tests/support/FixedClock.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/window/DialogScript.h"

namespace {

using kd::test::DialogKernel;
using kd::test::DialogScript;
using kd::test::FixedClock;
using kd::test::TestSource;

constexpr std::time_t kNow = 1710000000;

// Records the pauses and what the sources' times were while paused.
class RecordingProcesses : public ProcessCommands {
public:
    explicit RecordingProcesses(const CKdKernel& kernel) : kernel_(kernel) {}
    void PauseProcesses(bool) override { ++paused; }
    // Copies the times at the moment of resuming, because reading them after the dialog closes
    // could not show whether they were set too late.
    void ResumeProcesses(bool) override
    {
        ++resumed;
        for (const auto& expert : kernel_.GetExperts())
            timesAtResume.push_back(expert->GetNotBefore());
    }
    void StartAllProcesses() override {}
    void StopAllProcesses() override {}
    void StartProcessesInWindow() override {}
    void UpdateModules() override {}
    void UpdatePrograms() override {}

    int paused = 0, resumed = 0;
    std::vector<std::time_t> timesAtResume;

private:
    // Held by reference, so the kernel must be declared before the recorder and outlive it.
    const CKdKernel& kernel_;
};

TEST(LoadProgramsDialogTest, TheSearchOnOneSiteRestsTheOtherSourcesWithTheJobsPaused)
{
    FixedClock clock(kNow);
    DialogKernel world;
    world.Source("BISS", "Бис", KD_DATA_PROGRAMS | KD_DATA_ONLINE);
    world.Source("ALTT", "Альт", KD_DATA_ANNOUNCES | KD_DATA_ONLINE);
    RecordingProcesses processes(world.kernel);
    CKdLoadProgramsDialog dialog(world.kernel, processes, nullptr);
    // The site list is disabled until the one-site mode is ticked, though it is already filled. It
    // is sorted by name: Альт comes first although Бис was added first, so row 1 below is Бис.
    EXPECT_FALSE(CKdLoadProgramsDialog::kSites.In(dialog).IsEnabled());
    EXPECT_EQ(CKdLoadProgramsDialog::kSites.In(dialog).GetString(0).utf8_string(), "Альт");

    DialogScript script;
    script.SetCheck("ID_1197", true)
        .Do("the sites can be chosen", [](wxWindow& shown) {
            EXPECT_TRUE(CKdLoadProgramsDialog::kSites.In(shown).IsEnabled());
        })
        .Choose("ID_1052", 1)
        .Screenshot("load-programmes")
        .Press("wxID_OK");
    EXPECT_EQ(script.Run(dialog), wxID_OK);
    EXPECT_EQ(dialog.GetMode(), ProgrammeLoadMode::OneSite);
    EXPECT_EQ(processes.paused, 1);
    EXPECT_EQ(processes.resumed, 1);
    // The times follow the kernel's order, not the list's. Бис, the chosen site, keeps 0 and may
    // be searched now; Альт has to rest until kNow plus kRest.
    EXPECT_EQ(processes.timesAtResume, (std::vector<std::time_t> {0, kNow + ProgrammeLoadMode::kRest}))
        << "Бис searched alone, the times set before the jobs went on";
}

TEST(LoadProgramsDialogTest, NoSiteToChooseIsSaidAndCancelChangesNoTime)
{
    FixedClock clock(kNow);
    DialogKernel world;
    // The only source is offline, so no site is offered. Its time is set to an odd value to make
    // any later write visible.
    world.Source("VNEE", "Вне", KD_DATA_PROGRAMS | KD_DATA_OFFLINE).SetNotBefore(kNow + 5);
    RecordingProcesses processes(world.kernel);
    CKdLoadProgramsDialog dialog(world.kernel, processes, nullptr);
    DialogScript script;
    script.SetCheck("ID_1197", true)
        .Press("wxID_OK")
        .ExpectMessage(dialog_texts::kNoSiteChosen, kIdOk)
        .SetCheck("ID_1196", true)
        .Press("wxID_CANCEL");
    EXPECT_EQ(script.Run(dialog), wxID_CANCEL);
    EXPECT_EQ(script.GetMessages().at(0).style, 48u);
    // Neither the refused OK nor the Cancel got as far as pausing the jobs.
    EXPECT_EQ(processes.paused, 0);
    EXPECT_EQ(world.kernel.GetExperts()[0]->GetNotBefore(), kNow + 5);
}

} // namespace
