/*
 * Exercises FileSettingsStore against a real folder: values are set in memory, Flush puts them on
 * disk, and a second store opened on the same path shows what survived. The path's two program
 * folders do not exist at first, so a case that needs them beforehand creates them itself. Besides
 * the round trip, the cases cover folder and file modes, damaged input, flushes that cannot start
 * or break off midway, the default path, and several threads sharing one store. Load and flush
 * problems are read back as text through LoadError and FlushError, which are empty when nothing
 * went wrong.
 */
#include "platform/settings/FileSettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestText.h"

namespace kd {
namespace {

using test::W;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using Bytes = std::vector<std::uint8_t>;

using test::ModeOf;
using test::ReadText;
using test::ScopedEnvironment;
using test::WriteFile;

class FileSettingsStoreTest : public ::testing::Test {
protected:
    // Must stay declared before file_, whose initializer asks it for the folder path; members are
    // built in declaration order.
    test::TempFolder temp_;
    const std::filesystem::path file_ = temp_.Path() / "Moss Harbor" / "Kadrum" / "Kadrum.conf";
};

TEST_F(FileSettingsStoreTest, FlushWritesAPrivateFileThatReopensTheSame)
{
    // The NUL is added as a one-character std::string because joining a plain "\0" literal would
    // stop at the NUL and add nothing. The text serves below as both a value name and a value, so
    // quotes, brackets, line ends and control bytes have to survive in both places.
    const std::string strange = W("Ёлки \"в\" = [лесу]\\") + "\n\r\t\x98" + std::string(1, '\0');
    {
        // This store lives in its own block, so it is gone before the file is read and the later
        // checks can only see what reached the disk.
        FileSettingsStore store(file_);
        EXPECT_EQ(store.LoadError(), "");
        store.SetNumber("Settings\\Experts", "Expert000ID", -1057);
        store.SetUnsigned("Views\\DataGrid", "ColorNowBody", 0xFFFFFFFFu);
        store.SetString("Settings\\General", "CoverTitle", W("Моя фильмотека"));
        store.SetString("Settings\\General", "PathCovers", "");
        store.SetString("Settings\\General", strange, strange);
        store.SetString("Filters\\View", "Filter000Channels", "+1,2,3");
        store.SetBinary("Views\\General", "Placement", Bytes{0x2c, 0, 0x98, 0xff});
        store.SetBinary("Views\\General", "Nothing", Bytes{});
        store.SetString("AutoExports\\" + W("Фильмы.kdm"), "Export000FileName", W("/тут/экспорт.html"));
        store.SetString("Recent File List", "File1", W("/дом/Фильмы.kdm"));
        // Removes the one value of Filters\View. The section itself has to be saved as an empty
        // one, which the last two checks of this test confirm.
        store.DeleteValue("Filters\\View", "Filter000Channels");
        ASSERT_TRUE(store.Flush()) << store.FlushError();
    }
    EXPECT_EQ(ModeOf(file_), 0600u);
    EXPECT_EQ(ModeOf(file_.parent_path()), 0700u);
    EXPECT_EQ(ModeOf(file_.parent_path().parent_path()), 0700u);
    // Looks at the raw file rather than through the store: Cyrillic text is kept there as readable
    // characters, not as escapes.
    EXPECT_THAT(ReadText(file_), HasSubstr("\"CoverTitle\"=str:\"Моя фильмотека\"\n"));

    const FileSettingsStore again(file_);
    EXPECT_EQ(again.LoadError(), "");
    EXPECT_EQ(again.GetNumber("Settings\\Experts", "Expert000ID", 0), -1057);
    EXPECT_EQ(again.GetUnsigned("Views\\DataGrid", "ColorNowBody", 0), 0xFFFFFFFFu);
    EXPECT_EQ(again.GetString("Settings\\General", "CoverTitle", ""), W("Моя фильмотека"));
    // GetString with an empty default could not tell a stored empty string from a missing one,
    // hence HasValue.
    EXPECT_TRUE(again.HasValue("Settings\\General", "PathCovers"));
    EXPECT_EQ(again.GetString("Settings\\General", strange, ""), strange);
    EXPECT_EQ(again.GetBinary("Views\\General", "Placement"), (Bytes{0x2c, 0, 0x98, 0xff}));
    // A missing value would come back as std::nullopt, which does not equal an empty block, so
    // this proves that the empty block was saved.
    EXPECT_EQ(again.GetBinary("Views\\General", "Nothing"), Bytes{});
    // Both the section and the database name are spelled in another case than when written, so the
    // lookup has to fold Cyrillic letters too after a reload.
    EXPECT_EQ(again.GetString("autoexports\\" + W("фильмы.KDM"), "Export000FileName", ""),
              W("/тут/экспорт.html"));
    EXPECT_EQ(again.GetString("Recent File List", "File1", ""), W("/дом/Фильмы.kdm"));
    EXPECT_THAT(again.EnumerateSections("Filters"), ElementsAre("View"));
    EXPECT_THAT(again.EnumerateValues("Filters\\View"), IsEmpty());
}

TEST_F(FileSettingsStoreTest, MissingFileIsAnEmptyStoreWithoutError)
{
    FileSettingsStore store(file_);
    EXPECT_EQ(store.LoadError(), "");
    EXPECT_THAT(store.EnumerateSections(""), IsEmpty());
    // Opening a store must leave the disk alone; folders appear only once something is flushed.
    EXPECT_FALSE(std::filesystem::exists(file_.parent_path()));
}

TEST_F(FileSettingsStoreTest, WiderModeOfAnExistingFileIsNarrowed)
{
    std::filesystem::create_directories(file_.parent_path());
    WriteFile(file_, "[Settings\\Connections]\n\"ProxyUser\"=str:\"me\"\n");
    ::chmod(file_.c_str(), 0644);
    FileSettingsStore store(file_);
    EXPECT_EQ(store.GetString("Settings\\Connections", "ProxyUser", ""), "me");
    // No value was set since loading, so the narrowing to 0600 must not depend on there being an
    // edit to save.
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(ModeOf(file_), 0600u);
}

// A damaged file is never overwritten: it stays in place until the first
// save, which moves it aside under a free name.
TEST_F(FileSettingsStoreTest, DamagedFileIsReportedAndKeptAside)
{
    std::filesystem::create_directories(file_.parent_path());
    // The closing quote is missing on the third line, while the first two lines are valid on their
    // own.
    const std::string damaged = "[Settings\\General]\n\"AutoSave\"=dword:1\n\"CoverTitle\"=str:\"cut";
    WriteFile(file_, damaged);
    // Occupies the first name for a set-aside copy, so the store has to move on to ".bad2" instead
    // of replacing an older copy.
    WriteFile(file_.string() + ".bad", "older");

    {
        FileSettingsStore store(file_);
        EXPECT_THAT(store.LoadError(), HasSubstr("line 3"));
        EXPECT_THAT(store.EnumerateSections(""), IsEmpty());
        store.SetNumber("Settings\\General", "AutoSave", 0);
        EXPECT_EQ(ReadText(file_), damaged);
        ASSERT_TRUE(store.Flush()) << store.FlushError();
        // The second flush finds the store's own good file in place and must not set that aside as
        // well; the check for ".bad3" below would catch it.
        ASSERT_TRUE(store.Flush()) << store.FlushError();
    }
    EXPECT_EQ(ReadText(file_.string() + ".bad"), "older");
    EXPECT_EQ(ReadText(file_.string() + ".bad2"), damaged);
    EXPECT_FALSE(std::filesystem::exists(file_.string() + ".bad3"));

    const FileSettingsStore again(file_);
    EXPECT_EQ(again.LoadError(), "");
    // The default of 1 differs from the stored 0, so a value that failed to load would show.
    EXPECT_EQ(again.GetNumber("Settings\\General", "AutoSave", 1), 0);
}

TEST_F(FileSettingsStoreTest, FlushFailureIsReportedAndKeepsTheValues)
{
    // A plain file under the folder's name makes creating the folder fail for every user, whereas
    // removed permissions would not stop root.
    WriteFile(temp_.Path() / "Moss Harbor", "a file where the folder should be");
    FileSettingsStore store(file_);
    store.SetNumber("Downloads", "KernelLastUpdate", 5);
    EXPECT_FALSE(store.Flush());
    EXPECT_THAT(store.FlushError(), HasSubstr("Moss Harbor"));
    EXPECT_EQ(store.GetNumber("Downloads", "KernelLastUpdate", 0), 5);

    std::filesystem::remove(temp_.Path() / "Moss Harbor");
    // Nothing is set again before this retry: a failed flush has to leave the changes pending, and
    // a later success has to clear the old error text.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.FlushError(), "");
}

TEST_F(FileSettingsStoreTest, AFlushThatFailsPartWayKeepsThePreviousFile)
{
    FileSettingsStore store(file_);
    store.SetString("Settings", "Name", "short");
    ASSERT_TRUE(store.Flush());
    const std::string before = ReadText(file_);
    // The limit leaves 100 bytes beyond the present file while the new value alone takes 5000, so
    // writing starts and then breaks off. The result is 1 only if Flush fails and also leaves an
    // error text; a success or a silent failure gives 0.
    const int code = test::RunWithFileSizeLimit(before.size() + 100, [&store] {
        store.SetString("Settings", "Name", std::string(5000, 'x'));
        return store.Flush() || store.FlushError().empty() ? 0 : 1;
    });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(ReadText(file_), before);
    // The empty braces become a default directory_iterator, which is the end iterator. One entry
    // means the settings file stands alone and the unfinished output was removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file_.parent_path()), {}), 1);
}

TEST_F(FileSettingsStoreTest, DefaultPathFollowsXdgConfigHome)
{
    {
        const ScopedEnvironment config("XDG_CONFIG_HOME", "/x/config");
        EXPECT_EQ(FileSettingsStore::DefaultPath(), "/x/config/Moss Harbor/Kadrum/Kadrum.conf");
    }
    const ScopedEnvironment home("HOME", "/x/home");
    // Null, empty and relative values all have to fall back to .config under HOME. The cast gives
    // the list one element type; with a bare nullptr beside string literals it could not be
    // deduced.
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/config"}) {
        const ScopedEnvironment config("XDG_CONFIG_HOME", unusable);
        EXPECT_EQ(FileSettingsStore::DefaultPath(), "/x/home/.config/Moss Harbor/Kadrum/Kadrum.conf");
    }
}

TEST_F(FileSettingsStoreTest, ConcurrentWritersAndFlushesLoseNothing)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 40;
    {
        FileSettingsStore store(file_);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // The thread number is captured by value because the loop variable changes and goes
            // away while the threads run.
            threads.emplace_back([&store, t] {
                const std::string section = "Patterns\\Topic" + std::to_string(t);
                for (int i = 0; i < kRounds; ++i) {
                    store.SetNumber(section, "NumPatterns", i);
                    // Rounds 0, 10, 20 and 30 flush, so up to four threads save the same file at
                    // once while others are still setting values.
                    if (i % 10 == 0) {
                        EXPECT_TRUE(store.Flush());
                    }
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        // The threads' own last flush comes at round 30, so this one is needed to save the final
        // value, 39, for each section.
        ASSERT_TRUE(store.Flush());
    }
    const FileSettingsStore again(file_);
    EXPECT_EQ(again.LoadError(), "");
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(again.GetNumber("Patterns\\Topic" + std::to_string(t), "NumPatterns", -1), kRounds - 1);
    // No temporary file is left beside.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file_.parent_path()),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace
} // namespace kd
