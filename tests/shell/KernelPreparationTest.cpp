// The kernel step of start-up: when the quick-start wizard runs, what it is
// offered, and what its end leaves.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CKdKernel.h"
#include "core/FileHelpers.h"
#include "core/StagedModuleVerifier.h"
#include "platform/settings/MemorySettingsStore.h"
#include "shell/CKdApp.h"
#include "shell/KernelPreparation.h"
#include "shell/QuickStartWizard.h"
#include "shell/UpdateWizardRunner.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/TempFolder.h"
#include "views/logic/CKdFilter.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kConnections = "Settings\\Connections";
constexpr const char* kViewFilters = "Filters\\View";

// Reports success and counts its runs, so a test can show that the update wizard was not started.
class FinishingUpdateWizard : public UpdateWizardRunner {
public:
    bool RunUpdateWizard(CKdKernel&) override
    {
        ++runs;
        return true;
    }
    int runs = 0;
};

// Plays the user of the wizard: keeps what was offered, picks a connection type and then finishes
// or cancels as the test has set.
class ScriptedQuickStart : public QuickStartWizard {
public:
    bool Run(SetupWizardContext& context) override
    {
        ++runs;
        // The copy has to be taken before the choice is written, or offered would hold the chosen
        // type instead of the one proposed.
        offered = context;
        context.connectionType = chosenConnection;
        return finish;
    }
    bool finish = false;
    // Neither the default 2 nor the 1 a test stores, so a saved 3 must have come from the wizard.
    std::uint16_t chosenConnection = 3;
    int runs = 0;
    SetupWizardContext offered;
};

// Passes every staged file, so the outcome of an installation here does not hang on verification.
class AcceptingVerifier : public StagedModuleVerifier {
public:
    bool Verify(const fs::path&) const override { return true; }
};

class KernelPreparationTest : public ::testing::Test {
protected:
    // Each test starts with both modules in the Libs folder of its own temporary home; one test
    // takes the loader away again to make the kernel unusable.
    void SetUp() override
    {
        fs::create_directories(home_.Path() / "Libs");
        fs::copy_file(LOADER_MODULE, home_.Path() / "Libs" / "loader.dll");
        fs::copy_file(IMAGES_MODULE, home_.Path() / "Libs" / "images.dll");
    }
    void WriteKernel() const { ASSERT_TRUE(CKdKernel().WriteFile(home_.Path() / "Kadrum.krn")); }
    // A site description staged for installation by the update job.
    void StageSite() const
    {
        const fs::path sites = home_.Path() / "Sites";
        fs::create_directories(sites);
        const std::string site =
            "<Site Id=\"SITE\" Programs=\"1\" Announces=\"0\" Topicality=\"this day\"><Title>Site</Title></Site>";
        // The installed and the staged file have the same content. Each temporary stream closes at
        // the end of its statement, so site.new is complete on disk when its bytes are summed for
        // the list below.
        std::ofstream(sites / "site.kds") << site;
        std::ofstream(sites / "site.new") << site;
        std::ofstream(sites / "Updates.txt")
            << "site.new\t0\t" << static_cast<long>(SumFileBytes(sites / "site.new")) << "\n";
    }
    // Judged by the leftovers: an installation removes both the list and the staged copy. The
    // content of site.kds would prove nothing, as it is the same before and after.
    bool StagedSiteInstalled() const
    {
        return !fs::exists(home_.Path() / "Sites" / "Updates.txt") && !fs::exists(home_.Path() / "Sites" / "site.new");
    }

    // Callers set finished to the opposite of what they expect, so a run that forgot to assign it
    // would be noticed.
    bool Prepare(bool& finished)
    {
        KernelPreparation preparation(app_, updateWizard_, quickStart_, verifier_);
        return preparation.PrepareKernel(finished);
    }

    kd::test::TempFolder home_;
    kd::MemorySettingsStore store_;
    CKdApp app_ {store_, home_.Path()};
    FinishingUpdateWizard updateWizard_;
    ScriptedQuickStart quickStart_;
    AcceptingVerifier verifier_;
    kd::test::RecordingMessageBox boxes_;
};

TEST_F(KernelPreparationTest, AKernelAndViewFiltersNeedNoWizard)
{
    WriteKernel();
    StageSite();
    // The count alone is enough to keep the wizard away; no filter is written behind it.
    store_.SetNumber(kViewFilters, "NumFilters", 2);

    bool finished = true;
    EXPECT_TRUE(Prepare(finished));
    EXPECT_FALSE(finished);
    EXPECT_EQ(quickStart_.runs, 0);
    EXPECT_EQ(updateWizard_.runs, 0);
    // Staged files are installed on an ordinary start too, without the help of a wizard.
    EXPECT_TRUE(StagedSiteInstalled());
}

TEST_F(KernelPreparationTest, AFirstStartOffersThePresetCategoriesAndKeepsTheConnectionType)
{
    WriteKernel();
    StageSite();
    // No view filters are stored, so the wizard runs although the kernel is usable. The stored
    // type 1 is what it is offered, and the 3 it returns replaces it in the store.
    store_.SetNumber(kConnections, "ConnectionType", 1);
    quickStart_.finish = true;

    bool finished = false;
    EXPECT_TRUE(Prepare(finished));
    EXPECT_TRUE(finished);
    ASSERT_EQ(quickStart_.runs, 1);
    // The wizard works on the application's own kernel, not on a copy.
    EXPECT_EQ(quickStart_.offered.kernel, app_.GetKernel().get());
    EXPECT_EQ(quickStart_.offered.categories, (std::vector<std::uint8_t> {1, 10, 4, 12}));
    EXPECT_TRUE(quickStart_.offered.genres.empty());
    EXPECT_EQ(quickStart_.offered.connectionType, 1);
    EXPECT_EQ(store_.GetNumber(kConnections, "ConnectionType", 0), 3);
    EXPECT_TRUE(StagedSiteInstalled());
}

TEST_F(KernelPreparationTest, AnUnusableKernelRunsTheWizardWithTheCategoriesOfTheViewFilters)
{
    // A kernel file without the recognition module.
    WriteKernel();
    fs::remove(home_.Path() / "Libs" / "loader.dll");
    StageSite();
    // A filter that restricts categories and nothing else, the kind the wizard's proposal is drawn
    // from.
    const auto categoriesOnly = [](std::vector<std::uint8_t> ids) {
        CKdFilter filter("c");
        filter.Categories() = std::move(ids);
        return filter;
    };
    // Its genre restriction rules it out, so its category 2 does not count; the 2 in the result
    // comes from the last filter.
    CKdFilter withGenres = categoriesOnly({2});
    withGenres.Genres() = {3};
    // Ids are taken in the order met, once each. The first filter has none; {10, 4, 1, 10} gives
    // 10 and 1, with 4 not among those accepted and the second 10 a repeat; {3, 2, 1} adds 3 and
    // 2. The result is 10, 1, 3, 2.
    CKdFilter::SaveListToRegistry(store_, kViewFilters,
                                  {CKdFilter("all"), categoriesOnly({10, 4, 1, 10}), withGenres, categoriesOnly({3, 2, 1})});
    quickStart_.finish = true;

    bool finished = false;
    EXPECT_TRUE(Prepare(finished));
    EXPECT_TRUE(finished);
    EXPECT_EQ(updateWizard_.runs, 0);
    EXPECT_EQ(quickStart_.runs, 1);
    EXPECT_EQ(quickStart_.offered.connectionType, 2); // the default
    // Ids 1, 2, 3 and 10 of the filters that restrict nothing but categories.
    EXPECT_EQ(quickStart_.offered.categories, (std::vector<std::uint8_t> {10, 1, 3, 2}));
}

TEST_F(KernelPreparationTest, ACancelledWizardFailsTheStartAndChangesNothing)
{
    WriteKernel();
    StageSite();
    quickStart_.finish = false;

    bool finished = true;
    EXPECT_FALSE(Prepare(finished));
    EXPECT_FALSE(finished);
    EXPECT_EQ(quickStart_.runs, 1);
    // The wizard did write its choice into the context, but after a cancel it is not saved, and
    // the staged site is left waiting.
    EXPECT_FALSE(store_.HasValue(kConnections, "ConnectionType"));
    EXPECT_FALSE(StagedSiteInstalled());
}

} // namespace
