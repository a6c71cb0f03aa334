/*
 * Tests saving through DiskFile and ReplacingFile on real temporary folders: which mode the result
 * gets, what is left after a failure and when a new file takes the old one's place. To hit moments
 * that threads would meet only by luck, the program defines its own open and umask, which pass the
 * call on to the kernel. Two atomic pointers switch on their extra work: a probe file at each
 * change of the umask, or a link planted just before an open. Both are null outside the tests that
 * set them, so the other tests get plain calls.
 */
#include "platform/archive/DiskFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/archive/FileException.h"
#include "platform/archive/ReplacingFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"

namespace {

// While set, every change of the umask makes a file in this folder at that
// very moment, as another thread of the program might.
std::atomic<const std::filesystem::path*> gProbeFolder {nullptr};
// Numbers the probe files, since the exclusive create would fail on a name used before.
std::atomic<int> gProbes {0};

// While set, the next file opened beside this path finds a link to
// gLinkTarget planted under its name just before, as by someone racing the
// save.
std::atomic<const std::filesystem::path*> gPlantBeside {nullptr};
// Not atomic, so it must be set before gPlantBeside, whose store makes it visible to the thread
// that does the open.
std::filesystem::path gLinkTarget;

} // namespace

// Stands in for the C library's open in this test program.
extern "C" int open(const char* path, int flags, ...)
{
    mode_t mode = 0;
    // The third argument is passed only when a file may be created; reading it otherwise would be
    // undefined.
    if ((flags & O_CREAT) != 0) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    // Matches names that continue the path with a dot, such as "data.bin." plus a suffix, but not
    // the file itself. The exchange to null lets a single open plant the link, even if several
    // threads get here together.
    const std::filesystem::path* beside = gPlantBeside.load();
    if (beside != nullptr && std::string_view(path).starts_with(beside->string() + ".") &&
        gPlantBeside.compare_exchange_strong(beside, nullptr))
        ::symlink(gLinkTarget.c_str(), path);
    // Goes straight to the kernel, because calling open here would come back to this function. On
    // failure syscall returns -1 and sets errno, just as callers of open expect.
    return static_cast<int>(::syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}

// Stands in for the C library's umask in this test program.
extern "C" mode_t umask(mode_t mask) noexcept
{
    const auto previous = static_cast<mode_t>(::syscall(SYS_umask, mask));
    // The new mask is already in force here. Code that cleared the umask for a moment would thus
    // leave a probe with mode 0666, where a mask of 022 gives 0644.
    if (const std::filesystem::path* folder = gProbeFolder.load()) {
        const std::filesystem::path probe = *folder / ("probe" + std::to_string(gProbes++));
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            ::close(fd);
    }
    return previous;
}

namespace kd {
namespace {

std::vector<std::uint8_t> Bytes(std::size_t size, char fill) { return std::vector<std::uint8_t>(size, fill); }

std::vector<std::string> Names(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted to make comparisons
    // with a fixed list possible.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DiskFileTest, ANewFileTakesItsModeLessTheUmaskAndAReplacedOneKeepsItsOwn)
{
    // What stands at the name before the save.
    enum class Before { Nothing, File, ForeignFile, LinkToFile, DanglingLink };
    struct Case {
        const char* name;
        mode_t umask;
        Before before;
        unsigned existing; // the mode of the file there or linked to
        unsigned asked;
        unsigned expected;
    };
    // A new file gets the asked mode less the umask and the set-id bits: 0666 under 022 gives
    // 0644. Over the user's own regular file the asked mode is ignored and the existing one is
    // kept, less set-id bits and write permission for group and others: 0666 gives 0644, and 0644
    // survives even umask 077. Another user's file or a link lends nothing, so the asked mode
    // applies as for a new file.
    const Case cases[] = {
        {"new, open to all", 022, Before::Nothing, 0, 0666, 0644},
        {"new, private", 022, Before::Nothing, 0, 0600, 0600},
        {"new, strict umask", 077, Before::Nothing, 0, 0666, 0600},
        {"new, set-id bits asked", 022, Before::Nothing, 0, 06755, 0755},
        {"replaced", 022, Before::File, 0640, 0666, 0640},
        {"replaced, mode wider than the umask allows", 077, Before::File, 0644, 0600, 0644},
        {"replaced, writable by the group and others", 022, Before::File, 0666, 0600, 0644},
        {"replaced, set-id bits", 022, Before::File, 06755, 0600, 0755},
        {"a file of another user", 022, Before::ForeignFile, 0644, 0600, 0600},
        {"a link to a file open to all", 022, Before::LinkToFile, 0666, 0600, 0600},
        {"a link to a set-id file", 022, Before::LinkToFile, 06755, 0644, 0644},
        {"a dangling link", 022, Before::DanglingLink, 0, 0640, 0640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const std::filesystem::path file = folder.Path() / "file";
        const std::filesystem::path linked = folder.Path() / "linked";
        std::vector<std::string> names {"file"};
        if (c.before == Before::File || c.before == Before::ForeignFile) {
            // The mode is set by a separate chmod because, unlike the mode given at creation, that
            // one is not reduced by the umask.
            folder.Write("file", "old");
            ::chmod(file.c_str(), static_cast<mode_t>(c.existing));
            if (c.before == Before::ForeignFile && ::chown(file.c_str(), 4321, 4321) != 0) {
                // Only the superuser can give a file away.
                continue;
            }
        } else if (c.before == Before::LinkToFile) {
            folder.Write("linked", "old");
            ::chmod(linked.c_str(), static_cast<mode_t>(c.existing));
            std::filesystem::create_symlink(linked, file);
            // Names returns a sorted list, and "linked" sorts after "file", so appending keeps the
            // expected list in order.
            names.push_back("linked");
        } else if (c.before == Before::DanglingLink) {
            std::filesystem::create_symlink(folder.Path() / "nowhere", file);
        }
        // The umask belongs to the whole process, so it is changed just for the save and put back
        // before the checks.
        const mode_t old = ::umask(c.umask);
        DiskFile::WriteAtomically(file, Bytes(10, 'n'), c.asked);
        ::umask(old);
        EXPECT_FALSE(std::filesystem::is_symlink(file));
        EXPECT_EQ(test::ModeOf(file), c.expected);
        EXPECT_EQ(DiskFile::ReadAll(file), Bytes(10, 'n'));
        EXPECT_EQ(Names(folder.Path()), names);
        if (c.before == Before::LinkToFile) {
            // What the link pointed to is left as it was.
            EXPECT_EQ(test::ModeOf(linked), c.existing);
            EXPECT_EQ(test::ReadText(linked), "old");
        }
    }
}

TEST(DiskFileTest, FilesMadeWhileAnotherThreadSavesKeepTheUmasksMode)
{
    test::TempFolder folder;
    const std::filesystem::path saved = folder.Path() / "saved";
    // Probes and this thread's files go to a folder apart from the saved ones, so the count of 50
    // at the end sees nothing but saves.
    const std::filesystem::path mine = folder.Path() / "mine";
    std::filesystem::create_directories(saved);
    std::filesystem::create_directories(mine);
    const mode_t old = ::umask(022);
    gProbeFolder = &mine;
    std::thread saver([&saved] {
        for (int i = 0; i < 50; ++i)
            DiskFile::WriteAtomically(saved / std::to_string(i), Bytes(16, 's'));
    });
    for (int i = 0; i < 200; ++i) {
        const std::filesystem::path file = mine / ("file" + std::to_string(i));
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    saver.join();
    // Cleared only after the join, as the saver's umask calls may read it, and before the umask is
    // restored, since a probe made under the old mask could have a mode other than 0644.
    gProbeFolder = nullptr;
    ::umask(old);

    // Covers the saved files, the files of the loop above and the probes. One changed umask,
    // however brief, would show up as a mode other than 0644.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
        if (entry.is_regular_file()) {
            EXPECT_EQ(test::ModeOf(entry.path()), 0644u) << entry.path();
        }
    }
    EXPECT_EQ(Names(saved).size(), 50u);
}

// A link planted under the temporary file's name is not followed: the file
// it points at stays as it was, and the saved file is a file of its own.
TEST(DiskFileTest, ASaveNeverWritesThroughALinkPlantedBesideIt)
{
    test::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "data.bin";
    gLinkTarget = folder.Write("elsewhere", "precious");
    gPlantBeside = &file;
    DiskFile::WriteAtomically(file, Bytes(10, 'n'));
    // Planting the link clears the pointer. Should the save ever open its temporary file under
    // another kind of name, this check fails instead of letting the test pass without a link.
    EXPECT_EQ(gPlantBeside.load(), nullptr) << "no link was planted";
    // The check above does not end the test, so the pointer is cleared here in any case; it refers
    // to a local path that later tests must not see.
    gPlantBeside = nullptr;

    EXPECT_EQ(test::ReadText(gLinkTarget), "precious");
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_EQ(DiskFile::ReadAll(file), Bytes(10, 'n'));
}

// The disk fills up halfway through the save: the earlier file stays whole
// and nothing is left beside it.
TEST(DiskFileTest, ASaveThatFailsPartWayLeavesThePreviousFileWholeAndNothingBeside)
{
    for (const bool earlier : {true, false}) {
        SCOPED_TRACE(earlier ? "over an earlier file" : "a new file");
        test::TempFolder folder;
        const std::filesystem::path file = folder.Path() / "data.bin";
        if (earlier)
            folder.Write("data.bin", std::string(200, 'o'));
        // The limit of 100 lies well below the 1000 bytes to save, so writing breaks off partway.
        // The earlier file of 200 bytes is written outside the limited run, where it still fits.
        // The result comes back as a code: 1 for the expected FileException, 0 for a save that
        // wrongly went through.
        const int code = test::RunWithFileSizeLimit(100, [&file] {
            try {
                DiskFile::WriteAtomically(file, Bytes(1000, 'n'));
                return 0;
            } catch (const FileException&) {
                return 1;
            }
        });
        EXPECT_EQ(code, 1);
        if (earlier) {
            EXPECT_EQ(test::ReadText(file), std::string(200, 'o'));
            EXPECT_EQ(Names(folder.Path()), std::vector<std::string> {"data.bin"});
        } else {
            EXPECT_TRUE(Names(folder.Path()).empty());
        }
    }
}

TEST(ReplacingFileTest, TakesThePlaceOfTheOldFileOnlyWhenCommitted)
{
    test::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "out.txt";
    folder.Write("out.txt", "old");
    {
        // Until Commit the new bytes live in a second file, hence two names in the folder. Leaving
        // the block without Commit removes that file.
        ReplacingFile replacing(file);
        replacing.Write("new ");
        replacing.Write(std::string_view("bytes"));
        EXPECT_EQ(replacing.ReadBack(), "new bytes");
        EXPECT_EQ(test::ReadText(file), "old");
        EXPECT_EQ(Names(folder.Path()).size(), 2u);
    }
    // Given up: the old file stays and nothing else.
    EXPECT_EQ(test::ReadText(file), "old");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string> {"out.txt"});

    ReplacingFile replacing(file);
    replacing.Write("first");
    // Truncate must also move the writing position back to the start. Were it left at 5, "second"
    // would follow five zero bytes.
    replacing.Truncate();
    replacing.Write("second");
    replacing.StartFlush();
    replacing.Commit();
    EXPECT_EQ(test::ReadText(file), "second");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string> {"out.txt"});
}

TEST(ReplacingFileTest, FilesOfABatchAreWrittenFirstAndCommittedWithTheirFolderFlushedOnce)
{
    test::TempFolder folder;
    // A growing vector moves its elements, so a moved ReplacingFile must carry its temporary file
    // along, and destroying the one moved from must not delete it.
    std::vector<ReplacingFile> files;
    for (int i = 0; i < 3; ++i) {
        files.emplace_back(folder.Path() / ("f" + std::to_string(i)));
        files.back().Write(std::string(i + 1, 'x'));
        files.back().StartFlush();
    }
    // Three names, not six: each file so far exists only under its temporary name.
    EXPECT_EQ(Names(folder.Path()).size(), 3u);
    for (ReplacingFile& file : files)
        file.Commit(false);
    // A rename is sure to survive a crash only once its folder is flushed. One flush after the
    // three commits covers them all, which is why they pass false.
    ReplacingFile::SyncFolder(folder.Path());
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string> {"f0", "f1", "f2"}));
    EXPECT_EQ(test::ReadText(folder.Path() / "f2"), "xxx");
    // A missing folder is reported by the constructor, before anything is written.
    EXPECT_THROW(ReplacingFile(folder.Path() / "missing" / "f"), FileException);
}

} // namespace
} // namespace kd
