// The hand-over of a downloaded kernel on an open database: what changes,
// what the jobs and the main window are told, and what is written back.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CKdBinaryExpert.h"
#include "core/CKdChannel.h"
#include "core/CKdKernel.h"
#include "core/CKdScriptExpert.h"
#include "core/CKdTopic.h"
#include "core/CKdZone.h"
#include "core/InstalledModuleList.h"
#include "core/StagedModuleVerifier.h"
#include "shell/KernelUpdateApplier.h"
#include "tests/shell/DocumentFixture.h"

namespace {

namespace fs = std::filesystem;

// The settings section in which the number of experts is looked up after each hand-over.
constexpr const char* kExperts = "Settings\\Experts";

// Notes each order given to the jobs as a phrase, so a test can compare the whole sequence: the
// jobs must be paused before anything is stopped and resumed before anything is started.
class RecordingProcesses : public KernelUpdateApplier::Processes {
public:
    void PauseProcesses(bool keepUpdate) override { calls.push_back(keepUpdate ? "pause keep" : "pause"); }
    void ResumeProcesses(bool keepUpdate) override { calls.push_back(keepUpdate ? "resume keep" : "resume"); }
    std::size_t CountProcesses() const override { return running; }
    void StopProcesses(bool all) override { calls.push_back(all ? "stop all" : "stop programmes"); }
    void StopProcessesUsingFile(std::string_view file) override { calls.push_back("stop " + std::string(file)); }
    void StartProcesses(bool allowed) override { calls.push_back(allowed ? "start" : "start no download"); }

    std::size_t running = 1;
    std::vector<std::string> calls;
};

// Counts the two requests a hand-over can make of the window: an alert about something new, and
// image lists built again.
class RecordingWindow : public KernelUpdateApplier::MainWindow {
public:
    void RaiseNewChannelsAlert() override { ++alerts; }
    void CreateImageLists() override { ++imageLists; }
    int alerts = 0;
    int imageLists = 0;
};

// Keeps every switch in order, so an indicator left on would show as a missing false.
class RecordingBusy : public BusyIndicator {
public:
    void ShowBusy(bool on) override { shown.push_back(on); }
    std::vector<bool> shown;
};

class AcceptingVerifier : public StagedModuleVerifier {
public:
    bool Verify(const fs::path&) const override { return true; }
};

// Number and name both follow from the id, so channel 7 is "Channel 7" in any kernel and two
// kernels built with the same count hold equal channels.
std::unique_ptr<CKdChannel> Channel(int id)
{
    return std::make_unique<CKdChannel>(static_cast<std::uint16_t>(id), 1, "Channel " + std::to_string(id),
                                        std::vector<std::uint16_t> {}, 0, 0);
}

// The document fixture is a base class and is therefore complete before the constructor below
// runs, which relies on its kernel, home folder and document.
class KernelUpdateApplierTest : public ::testing::Test, public kd::test::DocumentFixture {
protected:
    KernelUpdateApplierTest()
    {
        // Experts of both kinds with their files, all seen by the user.
        kernel->GetExperts().clear();
        kernel->GetZones().push_back(std::make_unique<CKdZone>(1, "Zone"));
        fs::create_directories(home.Path() / "Libs");
        fs::create_directories(home.Path() / "Sites");
        home.Write("Libs/old.dll", "library");
        home.Write("Sites/old.kds", "<Site Id=\"OLDS\" Programs=\"1\" Announces=\"0\" Topicality=\"this day\">"
                                    "<Title>Old</Title></Site>");
        // The library has to be in the saved list of installed modules, or the withdrawal test
        // could not see its entry disappear.
        InstalledModuleList installed(home.Path() / "Libs");
        installed.Add("old.dll");
        installed.Save();
        binary_ = std::make_shared<CKdBinaryExpert>("old.dll", "", 1, 1, 1, 0x92);
        script_ = std::make_shared<CKdScriptExpert>("old.kds", "", 1, 1, 1, 0x92);
        // The script expert reads its site description from disk, so the file must have been
        // written before this.
        EXPECT_TRUE(script_->LoadModule(kd::Utf8ToCp1251((home.Path() / "Sites" / "old.kds").string())));
        for (const auto& expert : {binary_, script_}) {
            // A seen expert raises no alert. Tests that want a new one set this back to 0.
            expert->SetSettingsSeen(1);
            kernel->GetExperts().push_back(expert);
        }
        const std::string path = WriteGenerated("base.kdm");
        EXPECT_TRUE(document.OnOpenDocument(path));
        // Set only after the document has been opened, so the record starts empty and holds
        // nothing but the hand-over.
        app.SetBusyIndicator(&busy_);
    }

    // What the update job hands over: the current experts and the kernel's
    // data as the server sent it.
    std::unique_ptr<CKdKernel> Download(int channels) const
    {
        // The experts are the current ones, with their changes attached through UpdateOf, while
        // zone and channels are made afresh. Ten channels equal the data the fixture already has;
        // eleven make it a new kernel.
        auto downloaded = std::make_unique<CKdKernel>();
        downloaded->AppendExperts(*kernel);
        downloaded->GetZones().push_back(std::make_unique<CKdZone>(1, "Zone"));
        for (int c = 1; c <= channels; ++c)
            downloaded->GetChannels().push_back(Channel(c));
        return downloaded;
    }

    // The download is given away here, so any change to it must be made before the call. The
    // window may be null.
    void Apply(std::unique_ptr<CKdKernel> downloaded, KernelUpdateApplier::MainWindow* window)
    {
        KernelUpdateApplier(app, jobs_, document, verifier_, window).ApplyUpdatedKernel(std::move(downloaded));
    }

    // Every programme has its category derived.
    void DeriveCategories() const
    {
        // Setting even category 0 marks a programme as resolved, which is what DerivedCategories
        // counts.
        for (const auto& topic : document.GetDatabase()->Topics())
            topic->SetCategory(0);
    }
    std::size_t DerivedCategories() const
    {
        std::size_t derived = 0;
        for (const auto& topic : document.GetDatabase()->Topics())
            derived += (topic->GetFlags() & CKdTopic::kCategoryResolved) != 0;
        return derived;
    }

    // Missing until a hand-over writes it, so its mere existence tells whether the kernel was
    // saved.
    fs::path KernelFile() const { return home.Path() / "Kadrum.krn"; }

    std::shared_ptr<CKdExpert> binary_;
    std::shared_ptr<CKdExpert> script_;
    RecordingProcesses jobs_;
    RecordingWindow window_;
    RecordingBusy busy_;
    AcceptingVerifier verifier_;
};

TEST_F(KernelUpdateApplierTest, AnEqualDownloadChangesOnlyTheSharedExperts)
{
    DeriveCategories();
    std::unique_ptr<CKdKernel> downloaded = Download(10);
    // A change to a shared expert is not a change of the kernel's data: it is applied and the
    // expert list is saved, but no job is stopped and no kernel file written.
    downloaded->UpdateOf(script_).comment = "new comment";
    jobs_.running = 3;

    Apply(std::move(downloaded), &window_);
    EXPECT_EQ(jobs_.calls, (std::vector<std::string> {"pause keep", "resume keep", "start no download"}));
    EXPECT_EQ(script_->GetComment(), "new comment");
    EXPECT_EQ(kernel->GetExperts().size(), 2u);
    // Every programme keeps its derived category, because the data it was derived from has not
    // changed.
    EXPECT_EQ(DerivedCategories(), document.GetDatabase()->Topics().size());
    EXPECT_TRUE(busy_.shown.empty());
    EXPECT_FALSE(fs::exists(KernelFile()));
    EXPECT_EQ(store.GetNumber(kExperts, "NumExperts", 0), 2);
    EXPECT_EQ(window_.alerts, 0);
    EXPECT_EQ(window_.imageLists, 0);
}

TEST_F(KernelUpdateApplierTest, ANewKernelReplacesTheDataAndAnnouncesNewChannels)
{
    DeriveCategories();
    // With two processes counted, replacing the data stops the programmes. The test without a
    // window leaves the count at 1 and expects no such stop.
    jobs_.running = 2;

    Apply(Download(11), &window_);
    EXPECT_EQ(jobs_.calls,
              (std::vector<std::string> {"pause keep", "stop programmes", "resume keep", "start no download"}));
    EXPECT_EQ(kernel->GetChannels().size(), 11u);
    // Categories derived from the old data are no longer valid, so every programme loses its mark.
    EXPECT_EQ(DerivedCategories(), 0u);
    // Busy while the data is replaced, and while the kernel file is written.
    EXPECT_EQ(busy_.shown, (std::vector<bool> {true, false, true, false}));
    EXPECT_TRUE(fs::exists(KernelFile()));
    // Read back from disk to show that the file holds the new data, not just that it exists.
    EXPECT_EQ(CKdKernel::ReadFile(KernelFile())->GetChannels().size(), 11u);
    EXPECT_EQ(window_.alerts, 1);
}

TEST_F(KernelUpdateApplierTest, WithdrawnExpertsGoWithTheirFiles)
{
    std::unique_ptr<CKdKernel> downloaded = Download(10);
    // A rating of 0 withdraws an expert. Both kinds are withdrawn to show that each loses its own
    // file.
    downloaded->UpdateOf(binary_).rating = 0;
    downloaded->UpdateOf(script_).rating = 0;
    // Checked beforehand, so that the files' absence afterwards is the work of the hand-over.
    ASSERT_TRUE(fs::exists(home.Path() / "Libs" / "old.dll"));
    ASSERT_TRUE(fs::exists(home.Path() / "Sites" / "old.kds"));

    Apply(std::move(downloaded), &window_);
    // Only the library has to be released by the jobs before it is deleted; the site description
    // needs no stop.
    EXPECT_EQ(jobs_.calls,
              (std::vector<std::string> {"pause keep", "stop old.dll", "resume keep", "start no download"}));
    EXPECT_TRUE(kernel->GetExperts().empty());
    EXPECT_FALSE(fs::exists(home.Path() / "Libs" / "old.dll"));
    EXPECT_FALSE(fs::exists(home.Path() / "Sites" / "old.kds"));
    EXPECT_FALSE(InstalledModuleList(home.Path() / "Libs").Contains("old.dll"));
    // The fallback of -1 keeps a saved count of 0 apart from no count at all.
    EXPECT_EQ(store.GetNumber(kExperts, "NumExperts", -1), 0);
    EXPECT_EQ(window_.alerts, 0);
}

TEST_F(KernelUpdateApplierTest, ANewLogoModuleRebuildsTheImageLists)
{
    fs::create_directories(home.Path() / "Cache");
    // The same module lies in both folders, so it is the presence of a staged copy, not a
    // difference in content, that brings the rebuild.
    fs::copy_file(IMAGES_MODULE, home.Path() / "Libs" / "images.dll");
    fs::copy_file(IMAGES_MODULE, home.Path() / "Cache" / "images.dll");
    // The old library is loaded at this point, so the hand-over has to replace one that is in use.
    ASSERT_TRUE(kernel->LoadImagesLibrary(home.Path() / "Libs"));

    Apply(Download(10), &window_);
    EXPECT_EQ(window_.imageLists, 1);
    EXPECT_FALSE(fs::exists(home.Path() / "Cache" / "images.dll"));
}

TEST_F(KernelUpdateApplierTest, WithoutAMainWindowTheJobsAreResumedButNothingIsShown)
{
    // An unseen expert and an eleventh channel would each raise an alert if there were a window.
    // Without one the jobs are resumed but not started, and the new data is still taken over.
    script_->SetSettingsSeen(0); // a new expert
    Apply(Download(11), nullptr);
    EXPECT_EQ(jobs_.calls, (std::vector<std::string> {"pause keep", "resume keep"}));
    EXPECT_EQ(kernel->GetChannels().size(), 11u);
}

TEST_F(KernelUpdateApplierTest, ANewExpertIsAnnounced)
{
    // The ten channels equal the current ones, so the alert can come only from the unseen expert.
    script_->SetSettingsSeen(0);
    Apply(Download(10), &window_);
    EXPECT_EQ(window_.alerts, 1);
}

} // namespace
