#include "loading/ModuleArchive.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/FileHelpers.h"
#include "loading/StagedFileDigests.h"
#include "loading/StagedFileVerifier.h"
#include "tests/loading/UpdateTestSupport.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using kd::test::MakeZip;
using kd::test::ReadText;
using kd::test::ZipEntry;

class ModuleArchiveTest : public ::testing::Test {
protected:
    fs::path Archive(const std::vector<ZipEntry>& entries) { return temp_.Write("module.zip", MakeZip(entries)); }

    kd::test::TempFolder temp_{"kadrum-archive"};
    const fs::path target_ = [this] {
        fs::create_directory(temp_.Path() / "target");
        return temp_.Path() / "target";
    }();
};

TEST_F(ModuleArchiveTest, UnzipsExactlyOneFile)
{
    const fs::path archive = Archive({{"dir/", "", true}, {"images.dll", "LOGO"}});
    const auto file = ModuleArchive::UnzipSingleFile(archive, target_);
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, target_ / "images.dll");
    EXPECT_EQ(ReadText(*file), "LOGO");
    EXPECT_FALSE(fs::exists(archive));
}

TEST_F(ModuleArchiveTest, RefusesWhatIsNotOneSafeFile)
{
    struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
        std::optional<std::string_view> expected;
    };
    const Case cases[] = {
        {"two files", {{"images.dll", "A"}, {"readme.txt", "B"}}, std::nullopt},
        {"no file", {{"dir/", "", true}}, std::nullopt},
        {"a path", {{"../images.dll", "A"}}, std::nullopt},
        {"a folder in the name", {{"sub/images.dll", "A"}}, std::nullopt},
        {"an absolute name", {{"/tmp/images.dll", "A"}}, std::nullopt},
        {"another name than asked", {{"Verified.txt", "A"}}, "kadrum.ini"},
        {"larger than an entry may be", {{"big.dll", std::string(ModuleArchive::kMaxEntryBytes + 1, '\0')}},
         std::nullopt},
    };
    for (const Case& c : cases) {
        const fs::path archive = Archive(c.entries);
        EXPECT_FALSE(ModuleArchive::UnzipSingleFile(archive, target_, c.expected)) << c.what;
        EXPECT_TRUE(fs::exists(archive)) << c.what;
        EXPECT_TRUE(fs::is_empty(target_)) << c.what;
        EXPECT_FALSE(fs::exists(temp_.Path() / "images.dll")) << c.what;
    }
    EXPECT_TRUE(ModuleArchive::UnzipSingleFile(Archive({{"KADRUM.INI", "x"}}), target_, "kadrum.ini"));
    EXPECT_FALSE(ModuleArchive::UnzipSingleFile(temp_.Write("junk.zip", "not a zip"), target_));
}

TEST_F(ModuleArchiveTest, StagesEveryEntryAndListsIt)
{
    temp_.Write("target/Updates.txt", "old.new\t1\t2\n");
    const fs::path archive = Archive({{"orvelo.dll", "\x01\x02\xFF"}, {"help.ru.txt", "A"}});
    ASSERT_TRUE(ModuleArchive::StageModuleFiles(archive, target_, 1700000000));
    EXPECT_FALSE(fs::exists(archive));
    EXPECT_EQ(ReadText(target_ / "orvelo.new"), "\x01\x02\xFF");
    EXPECT_EQ(ReadText(target_ / "help.ru.new"), "A");
    EXPECT_EQ(ReadText(target_ / "Updates.txt"), "old.new\t1\t2\norvelo.new\t1700000000\t258\nhelp.ru.new\t1700000000\t65\n");

    // What was staged verifies until it changes.
    const StagedFileVerifier verifier;
    EXPECT_TRUE(verifier.Verify(target_ / "orvelo.new"));
    EXPECT_TRUE(verifier.Verify(target_ / "help.ru.new"));
    temp_.Write("target/orvelo.new", "\x01\x02\xFE");
    EXPECT_FALSE(verifier.Verify(target_ / "orvelo.new"));
    temp_.Write("target/planted.new", "x");
    EXPECT_FALSE(verifier.Verify(target_ / "planted.new"));
}

TEST_F(ModuleArchiveTest, StagingFailsOnABadEntry)
{
    struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
    };
    const Case cases[] = {
        {"entry without an extension", {{"orvelo", "A"}}},
        {"bytes summing to 0", {{"orvelo.dll", std::string(3, '\0')}}},
        {"empty entry", {{"orvelo.dll", ""}}},
        {"a path", {{"../../orvelo.dll", "A"}}},
        {"a directory", {{"libs/", "", true}}},
    };
    for (const Case& c : cases) {
        const fs::path archive = Archive(c.entries);
        EXPECT_FALSE(ModuleArchive::StageModuleFiles(archive, target_, 5)) << c.what;
        EXPECT_TRUE(fs::exists(archive)) << c.what;
        EXPECT_EQ(ReadText(target_ / "Updates.txt"), "") << c.what;
        EXPECT_FALSE(fs::exists(temp_.Path() / "orvelo.new")) << c.what;
    }
}

TEST(StagedFileDigestsTest, ListSurvivesReload)
{
    kd::test::TempFolder temp{"kadrum-digests"};
    const fs::path file = temp.Write("loader.new", "code");
    StagedFileDigests digests(temp.Path());
    ASSERT_TRUE(digests.Record(file));
    ASSERT_TRUE(digests.Save());
    EXPECT_TRUE(StagedFileDigests(temp.Path()).Matches(file));
    EXPECT_EQ(StagedFileDigests::DigestOf(file), "5694d08a2e53ffcae0c3103e5ad6f6076abd960eb1f8a56577040bc1028f702b");
    EXPECT_FALSE(digests.Record(temp.Path() / "missing.new"));
}

} // namespace
