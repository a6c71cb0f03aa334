// The kernel binding real module libraries: the folder scan, staged
// libraries, and the recognition and logo modules.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/CKdBinaryExpert.h"
#include "core/CKdKernel.h"
#include "core/CKdScriptExpert.h"
#include "core/FileHelpers.h"
#include "core/InstalledModuleList.h"
#include "core/StagedModuleLine.h"
#include "core/StagedModuleVerifier.h"
#include "platform/text/StringOps.h"
#include "tests/support/FileContent.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using kd::test::ReadText;

// Accepts a file unless its bare name, compared with case, is in the set. The set is read at the
// time of the call, so a test can change the verdict between two installs on the same kernel.
class FakeVerifier : public StagedModuleVerifier {
public:
    bool Verify(const fs::path& file) const override { return refused.count(file.filename().string()) == 0; }
    std::set<std::string> refused;
};

// Members are destroyed in reverse order, so the kernel lets go of its libraries before the
// temporary folder that holds them goes away.
class KernelModules : public ::testing::Test {
protected:
    void SetUp() override
    {
        libs_ = folder_.Path() / "Libs";
        sites_ = folder_.Path() / "Sites";
        cache_ = folder_.Path() / "Cache";
        for (const fs::path& path : {libs_, sites_, cache_})
            fs::create_directories(path);
    }

    // Overwriting is allowed because tests put different libraries in turn under one name, such as
    // loader.dll. Without the option the second copy would throw.
    static void Copy(const char* module, const fs::path& target)
    {
        fs::copy_file(module, target, fs::copy_options::overwrite_existing);
    }

    // Records names in the installed list and does not touch the library files, so a name without
    // a file can be listed too. A failed ASSERT_TRUE leaves only this helper; the calling test
    // goes on.
    void Install(std::initializer_list<const char*> names) const
    {
        InstalledModuleList list(libs_);
        for (const char* name : names)
            list.Add(name);
        ASSERT_TRUE(list.Save());
    }

    kd::test::TempFolder folder_;
    fs::path libs_;
    fs::path sites_;
    fs::path cache_;
    CKdKernel kernel_;
    FakeVerifier verifier_;
};

TEST_F(KernelModules, ScanBindsInstalledLibrariesAndSiteDescriptionsOnly)
{
    Copy(TEST_EXPERT_MODULE, libs_ / "fresh.dll");
    Copy(TEST_EXPERT_MODULE, libs_ / "stray.dll");
    Copy(TEST_EXPERT_NO_INFO_MODULE, libs_ / "noinfo.dll");
    Copy(TEST_EXPERT_V2_MODULE, libs_ / "known.dll");
    // Each name is its own case: fresh.dll is listed and binds, stray.dll holds the same library
    // but is not listed, noinfo.dll is listed but cannot bind, and absent.dll has no file.
    Install({"fresh.dll", "noinfo.dll", "known.dll", "absent.dll"});
    std::ofstream(sites_ / "site.KDS")
        << "<Site Id=\"SITE\" Programs=\"1\" Announces=\"1\" Topicality=\"this day\"><Title>Site</Title></Site>";
    std::ofstream(sites_ / "broken.kds") << "<Site Id=\"X\"/>";

    // A kernel expert named in another case, with a time of its own.
    auto known = std::make_shared<CKdBinaryExpert>("Known.DLL", "from the kernel", 5, 1, 0, 0x49);
    known->SetModuleTime(12345);
    kernel_.GetExperts().push_back(known);

    ASSERT_TRUE(kernel_.ScanExperts(libs_, sites_));

    const CKdKernel::ExpertList& experts = kernel_.GetExperts();
    // The expert already present keeps its place and is bound in it, although "Known.DLL" and
    // "known.dll" differ in case. The scan adds fresh.dll and then site.KDS, which makes three; an
    // extension in capitals is accepted.
    ASSERT_EQ(experts.size(), 3u);
    EXPECT_EQ(experts[0], known);
    EXPECT_TRUE(known->IsBound());
    EXPECT_EQ(known->GetTitle(), "Test expert 2");
    EXPECT_EQ(known->GetOwnModuleTime(), 12345); // kept

    const auto* fresh = dynamic_cast<const CKdBinaryExpert*>(experts[1].get());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetModuleName(), "fresh.dll");
    EXPECT_TRUE(fresh->IsBound());
    // An expert created by the scan starts with rating 1 and policy 0x92. Its time is that of the
    // file, whereas the known expert above kept the 12345 it came with.
    EXPECT_EQ(fresh->GetRating(), 1);
    EXPECT_EQ(fresh->GetConnectionPolicy(), 0x92);
    struct stat status {};
    ASSERT_EQ(::stat((libs_ / "fresh.dll").c_str(), &status), 0);
    EXPECT_EQ(fresh->GetOwnModuleTime(), status.st_mtime);

    const auto* site = dynamic_cast<const CKdScriptExpert*>(experts[2].get());
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->GetModuleName(), "site.KDS");
    EXPECT_EQ(site->GetTitle(), "Site");

    // Scanning again finds every file claimed.
    ASSERT_TRUE(kernel_.ScanExperts(libs_, sites_));
    EXPECT_EQ(kernel_.GetExperts().size(), 3u);
}

TEST_F(KernelModules, StagedLibraryReplacesTheInstalledFileWhateverTheCase)
{
    Copy(TEST_EXPERT_MODULE, libs_ / "Mod.dll");
    Copy(TEST_EXPERT_MODULE, libs_ / "Other.dll");
    Install({"Mod.dll", "Other.dll"});
    for (const char* name : {"Mod.dll", "Other.dll"}) {
        auto expert = std::make_shared<CKdBinaryExpert>(name, "", 1, 1, 1, 0x92);
        kernel_.GetExperts().push_back(expert);
    }
    // Binds both experts to their first libraries, so that the install below has something to
    // replace and, for the second, something to return to.
    ASSERT_TRUE(kernel_.ScanExperts(libs_, sites_));
    const std::string oldOther = ReadText(libs_ / "Other.dll");

    // The server spells the names in lower case; the second file cannot bind.
    Copy(TEST_EXPERT_V2_MODULE, libs_ / "mod.new");
    Copy(TEST_EXPERT_NO_INFO_MODULE, libs_ / "other.new");
    std::string list;
    // A line holds the staged name, a number and the byte sum, separated by tabs. The sum is
    // written as a signed 32-bit decimal, so one of 0xFFFFFFFF would appear as -1.
    for (const char* name : {"mod.new", "other.new"})
        list += kd::Format("%s\t0\t%ld\n", name, static_cast<long>(static_cast<std::int32_t>(SumFileBytes(libs_ / name))));
    std::ofstream(libs_ / StagedModuleLine::kListName) << list;

    // One of the two staged files installs and the other is rolled back; the call still returns
    // true.
    EXPECT_TRUE(kernel_.InstallStagedModules(libs_, CKdKernel::ModuleFolder::Libraries, verifier_));

    const auto& mod = dynamic_cast<const CKdBinaryExpert&>(*kernel_.GetExperts()[0]);
    EXPECT_EQ(mod.GetTitle(), "Test expert 2");
    EXPECT_EQ(ReadText(libs_ / "Mod.dll"), ReadText(TEST_EXPERT_V2_MODULE));
    // The new contents take over the installed spelling. On a file system that tells case apart,
    // using the server's spelling would leave mod.dll next to an outdated Mod.dll.
    EXPECT_FALSE(fs::exists(libs_ / "mod.dll"));
    EXPECT_FALSE(fs::exists(libs_ / "Mod.old"));

    const auto& other = dynamic_cast<const CKdBinaryExpert&>(*kernel_.GetExperts()[1]);
    EXPECT_TRUE(other.IsBound());
    EXPECT_EQ(other.GetTitle(), "Test expert");
    EXPECT_EQ(ReadText(libs_ / "Other.dll"), oldOther);
    EXPECT_FALSE(fs::exists(libs_ / "Other.old"));

    // Neither the replacement nor the rollback changes the list: no second entry in lower case,
    // and Other.dll remains listed.
    EXPECT_EQ(InstalledModuleList(libs_).GetNames(), (std::vector<std::string>{"Mod.dll", "Other.dll"}));
}

TEST_F(KernelModules, StagedLibraryOfANewNameJoinsTheInstalledList)
{
    Copy(TEST_EXPERT_MODULE, libs_ / "late.new");
    // The kernel knows this expert by name, but it is unbound and there is no installed list yet.
    // The install has to bind it and also list it, since a scan passes over unlisted libraries.
    kernel_.GetExperts().push_back(std::make_shared<CKdBinaryExpert>("late.dll", "", 1, 1, 1, 0x92));
    std::ofstream(libs_ / StagedModuleLine::kListName)
        << kd::Format("late.new\t5\t%ld\n", static_cast<long>(static_cast<std::int32_t>(SumFileBytes(libs_ / "late.new"))));

    EXPECT_TRUE(kernel_.InstallStagedModules(libs_, CKdKernel::ModuleFolder::Libraries, verifier_));
    EXPECT_TRUE(InstalledModuleList(libs_).Contains("late.dll"));
    EXPECT_TRUE(dynamic_cast<const CKdBinaryExpert&>(*kernel_.GetExperts()[0]).IsBound());
}

TEST_F(KernelModules, EachFolderInstallsOnlyItsOwnKindOfModule)
{
    // A library staged among the site descriptions, and a description among
    // the libraries, each under a name that the other kind of expert claims.
    const auto binary = std::make_shared<CKdBinaryExpert>("orvelo.dll", "", 1, 1, 1, 0x92);
    const auto script = std::make_shared<CKdScriptExpert>("tvsite.kds", "", 1, 1, 1, 0x92);
    kernel_.GetExperts() = {binary, script};
    const std::string site = "<Site Id=\"SITE\" Programs=\"1\" Announces=\"0\" Topicality=\"this day\"><Title>Site</Title></Site>";
    Copy(TEST_EXPERT_MODULE, sites_ / "orvelo.new");
    std::ofstream(libs_ / "tvsite.new") << site;
    // The byte sums are correct and the verifier refuses nothing, so the wrong kind of module for
    // the folder is what remains to stop each install.
    for (const auto& [folder, name] : {std::pair{sites_, "orvelo.new"}, std::pair{libs_, "tvsite.new"}})
        std::ofstream(folder / StagedModuleLine::kListName)
            << kd::Format("%s\t0\t%ld\n", name, static_cast<long>(static_cast<std::int32_t>(SumFileBytes(folder / name))));

    EXPECT_FALSE(kernel_.InstallStagedModules(sites_, CKdKernel::ModuleFolder::SiteDescriptions, verifier_));
    EXPECT_FALSE(kernel_.InstallStagedModules(libs_, CKdKernel::ModuleFolder::Libraries, verifier_));

    EXPECT_FALSE(binary->IsBound());
    EXPECT_FALSE(script->IsLoaded());
    EXPECT_FALSE(fs::exists(sites_ / "orvelo.dll"));
    EXPECT_FALSE(fs::exists(libs_ / "tvsite.kds"));
    // A refused install does not even create the installed list.
    EXPECT_FALSE(fs::exists(libs_ / InstalledModuleList::kListName));
}

TEST_F(KernelModules, RecognitionModuleBindsOnlyWithItsExport)
{
    EXPECT_FALSE(kernel_.LoadLoaderLibrary(libs_));
    Copy(IMAGES_MODULE, libs_ / "loader.dll");
    // A loadable library is not enough: without the recognition export the load fails and no
    // module stays bound. The next copy puts a suitable library under the same name, and the same
    // call then succeeds.
    EXPECT_FALSE(kernel_.LoadLoaderLibrary(libs_));
    EXPECT_EQ(kernel_.GetRecognitionModule(), nullptr);
    Copy(LOADER_MODULE, libs_ / "loader.dll");
    EXPECT_TRUE(kernel_.LoadLoaderLibrary(libs_));
    ASSERT_NE(kernel_.GetRecognitionModule(), nullptr);
    EXPECT_NE(kernel_.GetRecognitionModule()->FindExport("LoadFromBuffer"), nullptr);
}

TEST_F(KernelModules, StagedRecognitionModuleIsInstalledOrRolledBack)
{
    Copy(LOADER_MODULE, libs_ / "loader.dll");
    ASSERT_TRUE(kernel_.LoadLoaderLibrary(libs_));
    const std::string loader = ReadText(libs_ / "loader.dll");

    // Nothing staged: the bound module stays.
    EXPECT_FALSE(kernel_.InstallLoaderLibrary(libs_, verifier_));
    EXPECT_NE(kernel_.GetRecognitionModule(), nullptr);

    // A new file without the export: the old module comes back.
    Copy(IMAGES_MODULE, libs_ / "loader.new");
    // The old file is set aside before the new one is tried, so a failure has to restore it, bind
    // it again and clear away both loader.old and loader.new.
    EXPECT_FALSE(kernel_.InstallLoaderLibrary(libs_, verifier_));
    EXPECT_EQ(ReadText(libs_ / "loader.dll"), loader);
    EXPECT_FALSE(fs::exists(libs_ / "loader.old"));
    EXPECT_FALSE(fs::exists(libs_ / "loader.new"));
    EXPECT_NE(kernel_.GetRecognitionModule(), nullptr);

    // An unsigned file is deleted unbound.
    Copy(LOADER_MODULE, libs_ / "loader.new");
    // The staged file is a copy of the working library, so the verifier's answer alone makes this
    // install fail.
    verifier_.refused.insert("loader.new");
    EXPECT_FALSE(kernel_.InstallLoaderLibrary(libs_, verifier_));
    EXPECT_FALSE(fs::exists(libs_ / "loader.new"));
    verifier_.refused.clear();

    Copy(LOADER_MODULE, libs_ / "loader.new");
    fs::remove(libs_ / "loader.dll");
    std::ofstream(libs_ / "loader.old") << "an older backup";
    // The starting state is awkward on purpose: no loader.dll to set aside and a backup left from
    // earlier. Neither may block the install.
    EXPECT_TRUE(kernel_.InstallLoaderLibrary(libs_, verifier_));
    EXPECT_FALSE(fs::exists(libs_ / "loader.new"));
    EXPECT_NE(kernel_.GetRecognitionModule(), nullptr);
}

TEST_F(KernelModules, LogoModuleComesFromTheCacheAndGivesPictures)
{
    // With no logo library bound, a request gives an empty optional.
    EXPECT_FALSE(kernel_.GetBitmap(1, 1, 1).has_value());
    EXPECT_FALSE(kernel_.InstallImagesLibrary(cache_, libs_, verifier_)); // nothing in the cache

    Copy(LOADER_MODULE, cache_ / "images.dll"); // no GetBitmap
    Copy(IMAGES_MODULE, libs_ / "images.dll");
    ASSERT_TRUE(kernel_.LoadImagesLibrary(libs_));
    // This library is staged in the cache folder under its final name, not as a ".new" file beside
    // the installed one. The cached file lacks the needed export, so the installed library must be
    // unchanged and no backup may remain.
    EXPECT_FALSE(kernel_.InstallImagesLibrary(cache_, libs_, verifier_));
    EXPECT_EQ(ReadText(libs_ / "images.dll"), ReadText(IMAGES_MODULE));
    EXPECT_FALSE(fs::exists(libs_ / "images.old"));

    Copy(IMAGES_MODULE, cache_ / "images.dll");
    EXPECT_TRUE(kernel_.InstallImagesLibrary(cache_, libs_, verifier_));
    // A successful install takes the file out of the cache, so the same library is not installed
    // again next time.
    EXPECT_FALSE(fs::exists(cache_ / "images.dll"));
    EXPECT_FALSE(fs::exists(libs_ / "images.old"));

    const auto category = kernel_.GetBitmap(KD_BITMAP_CATEGORY, 1, KD_BITMAP_SMALL);
    ASSERT_TRUE(category.has_value());
    EXPECT_EQ(category->width, 16);
    EXPECT_EQ(category->height, 16);
    // One element for each pixel: 16 * 16 = 256.
    EXPECT_EQ(category->pixels.size(), 256u);
    const auto logo = kernel_.GetBitmap(KD_BITMAP_CHANNEL, 5, KD_BITMAP_SMALL);
    ASSERT_TRUE(logo.has_value());
    EXPECT_EQ(logo->width, 24);
}

} // namespace
