// The application's kernel on a temporary program folder: reading the kernel
// file with the stand-in outside modules, the update wizard for a missing or
// damaged file, writing it back, the experts list, staged updates and the
// encyclopedia.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CKdChannel.h"
#include "core/CKdExpert.h"
#include "core/CKdKernel.h"
#include "core/CKdZone.h"
#include "core/FileHelpers.h"
#include "core/StagedModuleVerifier.h"
#include "encyclopedia/CKdCatalogue.h"
#include "platform/settings/MemorySettingsStore.h"
#include "shell/CKdApp.h"
#include "shell/UpdateWizardRunner.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestText.h"

namespace {

namespace fs = std::filesystem;
using kd::test::W;
using kd::test::WriteFile;

constexpr const char* kExperts = "Settings\\Experts";

// The first character goes into the highest byte: "SITE" becomes 0x53495445. The array of five is
// four characters and the terminator, so a literal of another length does not compile. Keep to
// ASCII, since a negative char would spread its sign over the higher bytes.
constexpr std::uint32_t Pack(const char (&text)[5])
{
    return static_cast<std::uint32_t>(text[0]) << 24 | static_cast<std::uint32_t>(text[1]) << 16 |
           static_cast<std::uint32_t>(text[2]) << 8 | static_cast<std::uint32_t>(text[3]);
}

// Stands in for the user: finish is the answer given, runs counts the calls, and shown keeps a
// plain pointer to the kernel last passed in, which is good only as long as that kernel lives.
class ScriptedWizard : public UpdateWizardRunner {
public:
    bool RunUpdateWizard(CKdKernel& kernel) override
    {
        ++runs;
        shown = &kernel;
        return finish;
    }
    bool finish = false;
    int runs = 0;
    const CKdKernel* shown = nullptr;
};

// Accepts whichever file it is asked about, so the update test turns on the installing and not on
// the check.
class AcceptingVerifier : public StagedModuleVerifier {
public:
    bool Verify(const fs::path&) const override { return true; }
};

// The id and title go into the XML unescaped, so pass plain text without markup characters.
std::string SiteDescription(const char* id, const char* title)
{
    return std::string("<Site Id=\"") + id + "\" Programs=\"1\" Announces=\"1\" Topicality=\"this day\"><Title>" +
           title + "</Title></Site>";
}

// app_ uses store_ and the path of home_, so both are declared before it. No kernel is loaded
// here; a test first lays out the files it needs and then calls LoadKernel.
class AppKernel : public ::testing::Test {
protected:
    fs::path Libs() const { return home_.Path() / "Libs"; }
    fs::path Sites() const { return home_.Path() / "Sites"; }
    fs::path KernelFile() const { return home_.Path() / "Kadrum.krn"; }

    // LoadKernel refuses a kernel without these two modules. Call this once per test, because
    // copy_file reports an error when the target already exists.
    void PlaceModules() const
    {
        fs::create_directories(Libs());
        fs::copy_file(LOADER_MODULE, Libs() / "loader.dll");
        fs::copy_file(IMAGES_MODULE, Libs() / "images.dll");
    }
    // The id doubles as the title, which lets the update test tell the old description from the
    // renewed one.
    void PlaceSite(const std::string& name, const char* id) const
    {
        fs::create_directories(Sites());
        WriteFile(Sites() / name, SiteDescription(id, id));
    }
    // A failed ASSERT_TRUE leaves only this helper; the calling test would go on and fail later
    // for want of the file.
    void WriteEmptyKernel() const { ASSERT_TRUE(CKdKernel().WriteFile(KernelFile())); }

    kd::test::TempFolder home_;
    kd::MemorySettingsStore store_;
    CKdApp app_ {store_, home_.Path()};
    ScriptedWizard wizard_;
    kd::test::RecordingMessageBox boxes_;
};

TEST_F(AppKernel, ReadsTheDemoKernelAndBindsTheModules)
{
    fs::copy_file(DEMO_KERNEL, KernelFile());
    PlaceModules();
    // A marker value: the wizard path resets it to 0, so finding 1234 afterwards shows that the
    // file was accepted as it stood.
    store_.SetNumber("Downloads", "KernelLastUpdate", 1234);

    EXPECT_TRUE(app_.LoadKernel(wizard_));
    EXPECT_EQ(wizard_.runs, 0);
    ASSERT_NE(app_.GetKernel(), nullptr);
    EXPECT_EQ(app_.GetKernel()->GetChannels().size(), 22u);
    EXPECT_EQ(app_.GetKernel()->GetExperts().size(), 4u);
    EXPECT_NE(app_.GetKernel()->GetRecognitionModule(), nullptr);
    EXPECT_EQ(store_.GetNumber("Downloads", "KernelLastUpdate", 0), 1234);
    EXPECT_FALSE(app_.IsStartupCancelled());
}

TEST_F(AppKernel, TheDemoKernelsReviewExpertsBindThePlugins)
{
    fs::copy_file(DEMO_KERNEL, KernelFile());
    PlaceModules();
    std::string installed;
    for (const char* name : {"orvelo.dll", "kinorev.dll", "screenlog.dll", "lexikor.dll"}) {
        fs::copy_file(fs::path(REVIEW_PLUGINS_DIR) / name, Libs() / name);
        // Installed.txt lists one module name per line, and each name matches a file copied into
        // Libs just before.
        installed += std::string(name) + "\n";
    }
    WriteFile(Libs() / "Installed.txt", installed);

    ASSERT_TRUE(app_.LoadKernel(wizard_));
    std::vector<std::string> titles;
    for (const auto& expert : app_.GetKernel()->GetExperts()) {
        titles.push_back(expert->GetTitle());
        // Masking first leaves other data types out of the comparison; both of these bits have to
        // be set, not just one.
        EXPECT_EQ(expert->GetDataTypes() & (KD_DATA_REVIEWS | KD_DATA_ONLINE), KD_DATA_REVIEWS | KD_DATA_ONLINE);
        EXPECT_NE(expert->GetRating(), 0);
    }
    // The titles are expected in one fixed order, so this also holds the order of the experts in
    // the kernel.
    EXPECT_EQ(titles, (std::vector<std::string>{"Orvelo", "Kinorev", "Screenlog", "Lexikor"}));
}

TEST_F(AppKernel, AKernelWithoutItsModulesIsNotUsable)
{
    fs::copy_file(DEMO_KERNEL, KernelFile());
    // Gives a scan something to find, so that the unchanged count of experts below has meaning.
    PlaceSite("site.kds", "SITE");

    EXPECT_FALSE(app_.LoadKernel(wizard_));
    // The file itself reads well, so the wizard is not called. Missing modules are a failure of
    // their own: LoadKernel returns false, yet the start-up does not count as cancelled and the
    // kernel that was read stays in place.
    EXPECT_EQ(wizard_.runs, 0);
    ASSERT_NE(app_.GetKernel(), nullptr);
    EXPECT_EQ(app_.GetKernel()->GetChannels().size(), 22u);
    // Refused before the experts were scanned.
    EXPECT_EQ(app_.GetKernel()->GetExperts().size(), 4u);
    EXPECT_FALSE(app_.IsStartupCancelled());
}

// A plain TEST without the fixture, because every combination of damage and answer needs a fresh
// folder, store and application.
TEST(AppKernelFile, AMissingOrDamagedFileRunsTheUpdateWizard)
{
    std::string demo = kd::test::ReadText(DEMO_KERNEL);
    std::string flipped = demo;
    // XOR with a non-zero value is sure to change the byte, whatever the demo file holds in its
    // middle.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5A);
    struct Case {
        const char* name;
        // Tells a missing file from an empty one, since both have no bytes.
        bool present;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"missing", false, ""},
        {"empty", true, ""},
        {"not a kernel", true, "this is no kernel file at all"},
        {"cut short", true, demo.substr(0, demo.size() / 2)},
        {"a changed byte", true, flipped},
    };
    for (const Case& c : cases) {
        // The wizard's answer becomes the result of LoadKernel, so each kind of damage is tried
        // with both answers.
        for (const bool finish : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (finish ? ", finished" : ", cancelled"));
            kd::test::TempFolder home;
            kd::MemorySettingsStore store;
            kd::test::RecordingMessageBox boxes;
            CKdApp app(store, home.Path());
            fs::create_directories(home.Path() / "Libs");
            fs::copy_file(LOADER_MODULE, home.Path() / "Libs" / "loader.dll");
            fs::copy_file(IMAGES_MODULE, home.Path() / "Libs" / "images.dll");
            if (c.present)
                WriteFile(home.Path() / "Kadrum.krn", c.bytes);
            store.SetNumber("Downloads", "KernelLastUpdate", 1234);
            ScriptedWizard wizard;
            wizard.finish = finish;

            EXPECT_EQ(app.LoadKernel(wizard), finish);
            EXPECT_EQ(wizard.runs, 1);
            ASSERT_NE(app.GetKernel(), nullptr);
            // The wizard works on the application's own kernel, an empty one.
            EXPECT_EQ(wizard.shown, app.GetKernel().get());
            EXPECT_TRUE(app.GetKernel()->GetChannels().empty());
            // The default of -1 tells a stored 0 from a value that was removed. The reset happens
            // in both cases, even when the wizard is cancelled.
            EXPECT_EQ(store.GetNumber("Downloads", "KernelLastUpdate", -1), 0);
            // Only the cancelled wizard marks the start-up as cancelled; a finished one lets the
            // program go on with the kernel it worked on.
            EXPECT_EQ(app.IsStartupCancelled(), !finish);
        }
    }
}

TEST_F(AppKernel, ASavedKernelReadsBack)
{
    PlaceModules();
    auto kernel = std::make_shared<CKdKernel>();
    kernel->GetZones().push_back(std::make_unique<CKdZone>(1, W("Центральные каналы")));
    kernel->GetChannels().push_back(
        std::make_unique<CKdChannel>(7, 1, W("Первый"), std::vector<std::uint16_t> {}, 0, 0));
    kernel->SetBanner(CKdKernel::Banner::Advice, W("<p>Совет</p>"));
    app_.SetKernel(kernel);
    ASSERT_TRUE(app_.SaveKernel());
    // Written in place of the file, nothing left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(home_.Path()), fs::directory_iterator()), 2);

    // A second application on the same folder holds no kernel yet, so what it shows below must
    // have come from the file.
    CKdApp again(store_, home_.Path());
    EXPECT_TRUE(again.LoadKernel(wizard_));
    EXPECT_EQ(wizard_.runs, 0);
    // The reference stays good because again keeps its kernel until the end of the test.
    const CKdKernel& read = *again.GetKernel();
    ASSERT_EQ(read.GetChannels().size(), 1u);
    EXPECT_EQ(read.GetChannels()[0]->GetTitle(), W("Первый"));
    EXPECT_EQ(read.GetZones().size(), 1u);
    EXPECT_EQ(read.GetBanner(CKdKernel::Banner::Advice), W("<p>Совет</p>"));
}

TEST_F(AppKernel, SaveKernelFailsWithoutAKernelOrAFolder)
{
    // No kernel has been set or loaded yet, so there is nothing to write.
    EXPECT_FALSE(app_.SaveKernel());
    // The folder does not exist, and saving reports failure even though a kernel is set.
    CKdApp nowhere(store_, home_.Path() / "missing");
    nowhere.SetKernel(std::make_shared<CKdKernel>());
    EXPECT_FALSE(nowhere.SaveKernel());
}

TEST_F(AppKernel, TheExpertsListOfTheSettingsOrTheConnectionTypeSetsTheSwitches)
{
    WriteEmptyKernel();
    PlaceModules();
    PlaceSite("first.kds", "SITE");
    PlaceSite("second.kds", "NEWS");

    // With a list, experts it does not name keep their switches unseen.
    store_.SetNumber(kExperts, "NumExperts", 1);
    // The list names NEWS alone, under index 000 to match the count of 1. SITE is installed but
    // not listed.
    store_.SetUnsigned(kExperts, "Expert000ID", Pack("NEWS"));
    store_.SetNumber(kExperts, "Expert000AutoLoad", 3);
    ASSERT_TRUE(app_.LoadKernel(wizard_));
    const std::shared_ptr<CKdExpert> news = app_.GetKernel()->FindExpert(Pack("NEWS"), true);
    const std::shared_ptr<CKdExpert> site = app_.GetKernel()->FindExpert(Pack("SITE"), true);
    // Both pointers are checked before use, since a failed look-up would otherwise crash the test
    // instead of failing it.
    ASSERT_TRUE(news && site);
    EXPECT_EQ(news->GetAutoLoad(), 3);
    EXPECT_EQ(news->GetSettingsSeen(), 1);
    EXPECT_EQ(site->GetSettingsSeen(), 0);

    // Without one every expert gets the connection type's switches.
    store_.DeleteSection(kExperts);
    ASSERT_TRUE(app_.LoadKernel(wizard_));
    // Asks the kernel again for its experts; news and site were fetched after the first load.
    for (const auto& expert : app_.GetKernel()->GetExperts())
        EXPECT_EQ(expert->GetSettingsSeen(), 1) << expert->GetModuleName();
}

TEST_F(AppKernel, SaveExpertSettingsRewritesTheList)
{
    auto kernel = std::make_shared<CKdKernel>();
    PlaceSite("first.kds", "SITE");
    PlaceSite("second.kds", "NEWS");
    // No modules are placed in this test, so both experts come from the site files.
    ASSERT_TRUE(kernel->ScanExperts(Libs(), Sites()));
    ASSERT_EQ(kernel->GetExperts().size(), 2u);
    // One switch value is non-zero and the other is 0. The default of 7 in the check below keeps a
    // missing value from passing as that 0.
    kernel->GetExperts()[0]->SetAutoLoad(5);
    kernel->GetExperts()[1]->SetAutoLoad(0);
    app_.SetKernel(kernel);
    // Leaves behind a longer list of three, so that rewriting it with two experts has a stale
    // entry at index 002 to clear.
    store_.SetNumber(kExperts, "NumExperts", 3);
    store_.SetUnsigned(kExperts, "Expert002ID", 99);

    app_.SaveExpertSettings();
    EXPECT_EQ(store_.GetNumber(kExperts, "NumExperts", 0), 2);
    for (int i = 0; i < 2; ++i) {
        const CKdExpert& expert = *kernel->GetExperts()[static_cast<std::size_t>(i)];
        // The index is padded to three digits; the fixed "Expert00" is enough for the indexes 0
        // and 1 used here.
        EXPECT_EQ(store_.GetUnsigned(kExperts, "Expert00" + std::to_string(i) + "ID", 0), expert.GetId());
        EXPECT_EQ(store_.GetNumber(kExperts, "Expert00" + std::to_string(i) + "AutoLoad", 7), expert.GetAutoLoad());
    }
    EXPECT_FALSE(store_.HasValue(kExperts, "Expert002ID"));
}

TEST_F(AppKernel, PendingUpdatesAreInstalledAndTheKernelSavedOnlyThen)
{
    WriteEmptyKernel();
    PlaceModules();
    PlaceSite("site.kds", "SITE");
    ASSERT_TRUE(app_.LoadKernel(wizard_));
    // With the file removed after loading, its presence later on is proof of a save.
    fs::remove(KernelFile());

    // Nothing staged: the list is written, the kernel is not.
    store_.DeleteSection(kExperts);
    EXPECT_FALSE(app_.InstallPendingUpdates(AcceptingVerifier()));
    EXPECT_FALSE(fs::exists(KernelFile()));
    EXPECT_EQ(store_.GetNumber(kExperts, "NumExperts", 0), 1);

    // The staged file carries the same id as the installed site under another file name, and
    // differs from it in the title.
    WriteFile(Sites() / "site.new", SiteDescription("SITE", "Renewed"));
    // The line has three fields parted by tabs, the last being the byte sum of the staged file.
    // The sum is read from disk, so site.new must be written first.
    WriteFile(Sites() / "Updates.txt",
              "site.new\t0\t" + std::to_string(static_cast<long>(SumFileBytes(Sites() / "site.new"))) + "\n");
    EXPECT_TRUE(app_.InstallPendingUpdates(AcceptingVerifier()));
    // The new title shows in the kernel already held, without another LoadKernel.
    EXPECT_EQ(app_.GetKernel()->GetExperts()[0]->GetTitle(), "Renewed");
    // The list of updates is gone after the installation, so the same updates are not found again
    // next time.
    EXPECT_FALSE(fs::exists(Sites() / "Updates.txt"));
    EXPECT_TRUE(fs::exists(KernelFile()));
}

TEST_F(AppKernel, TheEncyclopediaOpensOnlyWhenItCanBeRead)
{
    EXPECT_FALSE(app_.OpenCatalogue());
    EXPECT_EQ(app_.GetCatalogue(), nullptr);

    const std::string demo = kd::test::ReadText(DEMO_CATALOGUE);
    // One file is no encyclopedia at all and the other breaks off after a third. Neither may leave
    // a half-read catalogue behind, hence the null pointer expected after both.
    for (const std::string& damaged : {std::string("no encyclopedia"), demo.substr(0, demo.size() / 3)}) {
        WriteFile(home_.Path() / "Kadrum.cta", damaged);
        EXPECT_FALSE(app_.OpenCatalogue());
        EXPECT_EQ(app_.GetCatalogue(), nullptr);
    }

    // The last damaged file still lies at this path, and copy_file would refuse to replace it
    // without the option.
    fs::copy_file(DEMO_CATALOGUE, home_.Path() / "Kadrum.cta", fs::copy_options::overwrite_existing);
    ASSERT_TRUE(app_.OpenCatalogue());
    ASSERT_NE(app_.GetCatalogue(), nullptr);
    // The application must hand out the indexes of the catalogue it has open, not a set of its
    // own.
    EXPECT_EQ(app_.GetCatalogueIndexes(), app_.GetCatalogue()->SharedIndexes());
    EXPECT_GE(app_.GetCatalogue()->Films().Count(), 36u);
}

} // namespace
