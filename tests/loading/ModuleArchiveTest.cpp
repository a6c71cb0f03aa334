/*
 * Checks how zip archives are unpacked into a target folder, either as one file returned with its
 * SHA-256 digest or as a set of entries staged under the extension .new. Staging also adds a line
 * for each entry to Updates.txt and records digests under a user key, which StagedFileVerifier
 * later needs to accept a file. Archives are built in memory, staged through the fixture, and
 * judged by what the folder then holds. A refused archive must leave that folder as it was.
 */
#include "loading/ModuleArchive.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/FileHelpers.h"
#include "loading/Sha256Digest.h"
#include "loading/StagedFileDigests.h"
#include "loading/StagedFileVerifier.h"
#include "platform/protect/SecretProtector.h"
#include "tests/loading/UpdateTestSupport.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using kd::test::MakeZip;
using kd::test::ReadText;
using kd::test::ZipEntry;

// So many small files that the archive has one entry more than allowed.
std::vector<ZipEntry> TooManyEntries(const std::string& extension)
{
    std::vector<ZipEntry> entries;
    // The bound is inclusive, so the loop makes kMaxEntries + 1 entries.
    for (int i = 0; i <= ModuleArchive::kMaxEntries; ++i)
        entries.push_back({"e" + std::to_string(i) + extension, "x"});
    return entries;
}

// Entries each within their cap that together pass the archive's cap; they
// pack into a few hundred kilobytes.
std::vector<ZipEntry> TooManyBytes()
{
    // One byte under the cap for an entry, so that only the total can cause the refusal.
    const std::uint64_t each = ModuleArchive::kMaxEntryBytes - 1;
    // A repeated letter packs well, and its bytes don't sum to 0, which would be a refusal of its
    // own.
    const std::string bytes(each, 'A');
    std::vector<ZipEntry> entries;
    // The total counts the bytes already added, so entries are added until it first exceeds the
    // archive's cap.
    for (std::uint64_t total = 0; total <= ModuleArchive::kMaxArchiveBytes; total += each)
        entries.push_back({"part" + std::to_string(entries.size()) + ".dll", bytes});
    return entries;
}

// Gives each test a fresh target folder. The members depend on one another in order of
// declaration: target_ and keyFile_ need temp_, and protector_ needs keyFile_, so they can't be
// reordered freely.
class ModuleArchiveTest : public ::testing::Test {
protected:
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(target_))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted before tests compare
        // them as exact lists.
        std::sort(names.begin(), names.end());
        return names;
    }
    bool Stage(const std::vector<ZipEntry>& entries, std::time_t time = 5)
    {
        // Each call starts from a new digest list object, so nothing is carried over in memory
        // from an earlier staging.
        StagedFileDigests digests(target_, protector_);
        return ModuleArchive::StageModuleFiles(MakeZip(entries), target_, time, digests);
    }

    kd::test::TempFolder temp_{"kadrum-archive"};
    const fs::path target_ = [this] {
        fs::create_directory(temp_.Path() / "target");
        return temp_.Path() / "target";
    }();
    // The key lies beside the target, not in it, so it doesn't show up in Names() or in checks for
    // an empty folder.
    const fs::path keyFile_ = temp_.Path() / "user.key";
    const kd::SecretProtector protector_{keyFile_};
};

TEST_F(ModuleArchiveTest, UnzipsExactlyOneFile)
{
    // The folder entry neither counts as a second file nor gets created in the target.
    const auto file = ModuleArchive::UnzipSingleFile(MakeZip({{"dir/", "", true}, {"images.dll", "LOGO"}}), target_);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->file, target_ / "images.dll");
    EXPECT_EQ(file->digest, Sha256Digest::Of("LOGO"));
    EXPECT_EQ(ReadText(file->file), "LOGO");
    EXPECT_THAT(Names(), ::testing::ElementsAre("images.dll"));
}

TEST_F(ModuleArchiveTest, RefusesWhatIsNotOneSafeFile)
{
    struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
        std::optional<std::string_view> expected;
    };
    std::vector<ZipEntry> manyFolders;
    for (int i = 0; i < ModuleArchive::kMaxEntries; ++i)
        manyFolders.push_back({"d" + std::to_string(i) + "/", "", true});
    // The archive holds just one file, so only the limit on entries, folders included, can refuse
    // it.
    manyFolders.push_back({"images.dll", "A"});
    const Case cases[] = {
        {"two files", {{"images.dll", "A"}, {"readme.txt", "B"}}, std::nullopt},
        {"no file", {{"dir/", "", true}}, std::nullopt},
        {"a path", {{"../images.dll", "A"}}, std::nullopt},
        {"a folder in the name", {{"sub/images.dll", "A"}}, std::nullopt},
        {"an absolute name", {{"/tmp/images.dll", "A"}}, std::nullopt},
        {"another name than asked", {{"Verified.txt", "A"}}, "kadrum.ini"},
        {"larger than an entry may be", {{"big.dll", std::string(ModuleArchive::kMaxEntryBytes + 1, '\0')}},
         std::nullopt},
        {"one entry more than allowed", manyFolders, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ModuleArchive::UnzipSingleFile(MakeZip(c.entries), target_, c.expected)) << c.what;
        EXPECT_TRUE(fs::is_empty(target_)) << c.what;
        // This is where "../images.dll" would land if the path were followed out of the target.
        EXPECT_FALSE(fs::exists(temp_.Path() / "images.dll")) << c.what;
    }
    // The expected name matches without regard to case. This runs after the loop because it leaves
    // a file in the target, which the cases need empty.
    EXPECT_TRUE(ModuleArchive::UnzipSingleFile(MakeZip({{"KADRUM.INI", "x"}}), target_, "kadrum.ini"));
    EXPECT_FALSE(ModuleArchive::UnzipSingleFile("not a zip", target_));
}

TEST_F(ModuleArchiveTest, StagesEveryEntryAndListsIt)
{
    temp_.Write("target/Updates.txt", "old.new\t1\t2\n");
    // The last column of Updates.txt is the sum of the unsigned bytes: 1 + 2 + 255 = 258 for the
    // first entry and 65 for "A".
    ASSERT_TRUE(Stage({{"orvelo.dll", "\x01\x02\xFF"}, {"help.ru.txt", "A"}}, 1700000000));
    EXPECT_EQ(ReadText(target_ / "orvelo.new"), "\x01\x02\xFF");
    // Only the last extension is replaced, so help.ru.txt keeps its "ru".
    EXPECT_EQ(ReadText(target_ / "help.ru.new"), "A");
    EXPECT_EQ(ReadText(target_ / "Updates.txt"), "old.new\t1\t2\norvelo.new\t1700000000\t258\nhelp.ru.new\t1700000000\t65\n");

    // What was staged verifies until it changes, and only under the user's key.
    const StagedFileVerifier verifier(keyFile_);
    EXPECT_TRUE(verifier.Verify(target_ / "orvelo.new"));
    EXPECT_TRUE(verifier.Verify(target_ / "help.ru.new"));
    EXPECT_FALSE(StagedFileVerifier(temp_.Path() / "other.key").Verify(target_ / "help.ru.new"));
    temp_.Write("target/orvelo.new", "\x01\x02\xFE");
    EXPECT_FALSE(verifier.Verify(target_ / "orvelo.new"));
    // A file that was never staged has no recorded digest, so its presence in the folder is not
    // enough.
    temp_.Write("target/planted.new", "x");
    EXPECT_FALSE(verifier.Verify(target_ / "planted.new"));
}

TEST_F(ModuleArchiveTest, AFailedArchiveStagesNothing)
{
    struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
    };
    // The row with a later entry refused matters most: orvelo.dll is acceptable by itself, but
    // must not remain once kinorev fails for want of an extension.
    const Case cases[] = {
        {"entry without an extension", {{"orvelo", "A"}}},
        {"bytes summing to 0", {{"orvelo.dll", std::string(3, '\0')}}},
        {"empty entry", {{"orvelo.dll", ""}}},
        {"a path", {{"../../orvelo.dll", "A"}}},
        {"a directory", {{"libs/", "", true}}},
        {"a later entry refused", {{"orvelo.dll", "A"}, {"kinorev", "B"}}},
        {"one entry more than allowed", TooManyEntries(".dll")},
        {"more bytes than an archive may unpack to", TooManyBytes()},
    };
    temp_.Write("target/Updates.txt", "old.new\t1\t2\n");
    for (const Case& c : cases) {
        EXPECT_FALSE(Stage(c.entries)) << c.what;
        EXPECT_EQ(ReadText(target_ / "Updates.txt"), "old.new\t1\t2\n") << c.what;
        // The exact list also shows that no digest list is left behind.
        EXPECT_THAT(Names(), ::testing::ElementsAre("Updates.txt")) << c.what;
        EXPECT_FALSE(fs::exists(temp_.Path() / "orvelo.new")) << c.what;
    }
}

TEST_F(ModuleArchiveTest, PlantedLinksAreReplacedNotFollowed)
{
    const fs::path victim = temp_.Write("victim.txt", "keep");
    // Each name that staging or unzipping writes here is a link to the victim, so a write through
    // any of them would overwrite "keep".
    for (const char* name : {"orvelo.new", "Updates.txt", "Verified.txt", "images.dll"})
        fs::create_symlink(victim, target_ / name);

    ASSERT_TRUE(Stage({{"orvelo.dll", "CODE"}}));
    ASSERT_TRUE(ModuleArchive::UnzipSingleFile(MakeZip({{"images.dll", "LOGO"}}), target_));

    EXPECT_EQ(ReadText(victim), "keep");
    for (const char* name : {"orvelo.new", "Updates.txt", "Verified.txt", "images.dll"})
        EXPECT_FALSE(fs::is_symlink(target_ / name)) << name;
    EXPECT_EQ(ReadText(target_ / "orvelo.new"), "CODE");
    // The victim's "keep" is absent from the new list, so the linked file was not taken as
    // existing content either.
    EXPECT_EQ(ReadText(target_ / "Updates.txt"), "orvelo.new\t5\t" + std::to_string(SumBytes("CODE")) + "\n");
    EXPECT_EQ(ReadText(target_ / "images.dll"), "LOGO");
    EXPECT_TRUE(StagedFileVerifier(keyFile_).Verify(target_ / "orvelo.new"));
}

TEST(StagedFileDigestsTest, OnlyAListMadeUnderTheKeyCounts)
{
    kd::test::TempFolder temp{"kadrum-digests"};
    const kd::SecretProtector protector(temp.Path() / "user.key");
    const fs::path file = temp.Write("loader.new", "code");
    StagedFileDigests digests(temp.Path(), protector);
    digests.Record("loader.new", *Sha256Digest::OfFile(file));
    ASSERT_TRUE(digests.Save());
    // A new object with the same key finds the digest, so it comes from the saved list and not
    // from memory.
    EXPECT_TRUE(StagedFileDigests(temp.Path(), protector).Matches(file));
    EXPECT_EQ(Sha256Digest::OfFile(file), "5694d08a2e53ffcae0c3103e5ad6f6076abd960eb1f8a56577040bc1028f702b");
    EXPECT_FALSE(Sha256Digest::OfFile(temp.Path() / "missing.new"));

    const std::string stored = ReadText(temp.Path() / StagedFileDigests::kListName);
    std::string changed = stored;
    // Replaces the middle character with one that surely differs: A becomes B, and anything else
    // becomes A.
    changed[changed.size() / 2] = changed[changed.size() / 2] == 'A' ? 'B' : 'A';
    const std::string cases[] = {
        changed,
        // in the clear
        "Verified.txt\nloader.new\t5694d08a2e53ffcae0c3103e5ad6f6076abd960eb1f8a56577040bc1028f702b\n",
    };
    // The second list names the correct digest in plain text and is still not accepted, since it
    // wasn't made under the key.
    for (const std::string& list : cases) {
        temp.Write(StagedFileDigests::kListName, list);
        EXPECT_FALSE(StagedFileDigests(temp.Path(), protector).Matches(file)) << list;
    }
}

} // namespace
