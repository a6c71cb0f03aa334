/*
 * Checks locks that are known by name and kept as files, and the choice of the folder that holds
 * them. TryLock answers at once with a lock or an empty optional, while Lock retries in steps
 * until it gets the lock or a cancel flag is set. A lock lasts as long as its NamedLock object, so
 * the tests release one by destroying it. The LockFolder tests set environment variables, modes
 * and owners to see which folders are taken, made or refused; the cases with a foreign owner run
 * only as root, who may give a folder away.
 */
#include "platform/lock/NamedLock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestText.h"

namespace kd {
namespace {

using namespace std::chrono_literals;
using test::ModeOf;
using test::W;

class NamedLockTest : public ::testing::Test {
protected:
    test::TempFolder temp_{"kadrum-lock"};
    // Built from temp_, so it must stay below it; the folder "locks" does not exist beforehand and
    // is made here.
    LockFolder folder_{temp_.Path() / "locks"};
};

TEST_F(NamedLockTest, TwoHoldersOfOneNameExcludeEachOther)
{
    std::optional<NamedLock> first = NamedLock::TryLock(folder_, "CKdThreadLoadPrograms");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name(), "CKdThreadLoadPrograms");
    EXPECT_TRUE(std::filesystem::is_regular_file(folder_.Path() / "CKdThreadLoadPrograms.lock"));

    EXPECT_FALSE(NamedLock::TryLock(folder_, "CKdThreadLoadPrograms"));
    // Another thread is no different from the same one.
    EXPECT_FALSE(std::async(std::launch::async, [&] {
                     // Reduced to a bool inside the thread, so no lock object travels back through
                     // the future.
                     return NamedLock::TryLock(folder_, "CKdThreadLoadPrograms").has_value();
                 }).get());
    // Other names are free while first is held. Each temporary lock is released at the end of its
    // statement.
    EXPECT_TRUE(NamedLock::TryLock(folder_, "CKdThreadUpdateKernel"));
    EXPECT_TRUE(NamedLock::TryLock(folder_, "orvelo.dll"));
}

TEST_F(NamedLockTest, TheLockIsFreeAgainOnceItsHolderIsGone)
{
    std::optional<NamedLock> held = NamedLock::TryLock(folder_, "orvelo.dll");
    ASSERT_TRUE(held);
    // The optional still contains the moved-from object, so the reset below destroys an object
    // that no longer owns the lock. That must not free it.
    NamedLock moved = std::move(*held);
    held.reset();
    EXPECT_FALSE(NamedLock::TryLock(folder_, "orvelo.dll"));

    { NamedLock gone = std::move(moved); }
    // The block above destroyed the owner; moved is still in scope but has nothing left to hold.
    EXPECT_TRUE(NamedLock::TryLock(folder_, "orvelo.dll"));
}

TEST_F(NamedLockTest, RefusesNamesThatAreNotPlainFileNames)
{
    // The string with a zero byte needs its explicit length, or it would end at "a". The 251
    // letters are one too many: with the five characters of ".lock" they make 256, above the usual
    // Linux limit of 255 bytes for a file name, while 250 letters just fit.
    const std::string refused[] = {
        "", ".", "..", "a/b", "../escape", "/etc/passwd", "Libs\\orvelo.dll", std::string("a\0b", 3),
        std::string(251, 'n'),
    };
    for (const std::string& name : refused) {
        EXPECT_FALSE(NamedLock::IsValidName(name)) << name;
        EXPECT_THROW(NamedLock::TryLock(folder_, name), std::invalid_argument) << name;
        // The name is checked before any waiting, so a null cancel flag cannot turn this into an
        // endless wait.
        EXPECT_THROW(NamedLock::Lock(folder_, name, nullptr), std::invalid_argument) << name;
    }
    // A refused name must not leave a lock file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 0);

    EXPECT_TRUE(NamedLock::IsValidName(std::string(250, 'n')));
    // Leading dots are fine as long as the whole name is not "." or "..".
    EXPECT_TRUE(NamedLock::IsValidName("..dll"));
}

TEST_F(NamedLockTest, WindowsNamesBecomeUtf8FileNames)
{
    // The lock is asked for with W's form of the name, yet the file on disk bears the text as
    // written here, plus ".lock".
    EXPECT_TRUE(NamedLock::TryLock(folder_, W("модуль.dll")));
    EXPECT_TRUE(std::filesystem::exists(folder_.Path() / "модуль.dll.lock"));
}

TEST_F(NamedLockTest, LockWaitsInStepsUntilTheHolderEnds)
{
    std::optional<NamedLock> first = NamedLock::TryLock(folder_, "CKdThreadUpdateKernel");
    ASSERT_TRUE(first);
    // Atomic because the waiting thread counts while this one owns the variable.
    std::atomic<int> busy{0};
    auto second = std::async(std::launch::async, [&] {
        // With a step of 20 ms the waiter can try about ten times during the 200 ms sleep below.
        return NamedLock::Lock(folder_, "CKdThreadUpdateKernel", nullptr, [&] { ++busy; }, 20ms);
    });
    // Let the waiter find the lock held a few times.
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(second.wait_for(0s), std::future_status::timeout);
    first.reset();

    ASSERT_EQ(second.wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(second.get());
    // The callback reports the start of a wait, not each failed try, so many tries still count as
    // one.
    EXPECT_EQ(busy, 1);
}

TEST_F(NamedLockTest, LockGivesUpWhenCancelled)
{
    std::optional<NamedLock> first = NamedLock::TryLock(folder_, "CKdThreadLoadPrograms");
    ASSERT_TRUE(first);
    std::atomic<bool> cancel{false};
    std::promise<void> waiting;
    auto second = std::async(std::launch::async, [&] {
        // Relies on the callback running once per wait, as a second set_value would throw.
        return NamedLock::Lock(folder_, "CKdThreadLoadPrograms", &cancel, [&] { waiting.set_value(); });
    });
    // Cancelling before this point could end the call before it ever found the lock held.
    ASSERT_EQ(waiting.get_future().wait_for(10s), std::future_status::ready);
    cancel = true;
    // A hang guard: the wait looks at the flag within its 2000 ms step.
    ASSERT_EQ(second.wait_for(10s), std::future_status::ready);
    EXPECT_FALSE(second.get());

    // Nobody holds this name, so the empty result comes from the flag, which is still set.
    EXPECT_FALSE(NamedLock::Lock(folder_, "free.dll", &cancel));
}

TEST(LockFolderTest, LivesInTheRuntimeFolderOrTmpWithTheCacheFolderAsFallback)
{
    test::TempFolder runtime{"kadrum-runtime"};
    // Both variables are fixed first so that the fallback path does not depend on the user who
    // runs the test.
    const test::ScopedEnvironment cacheVariable("XDG_CACHE_HOME", "/home/u/cache");
    const test::ScopedEnvironment homeVariable("HOME", "/home/u");
    {
        const test::ScopedEnvironment set("XDG_RUNTIME_DIR", runtime.Path().c_str());
        EXPECT_EQ(LockFolder::CandidatePaths(),
                  (std::vector<std::filesystem::path>{runtime.Path() / "kadrum", "/home/u/cache/kadrum"}));
        // Without a folder argument the lock goes to the candidates, and the first one is made on
        // the way.
        EXPECT_TRUE(NamedLock::TryLock("CKdThreadUpdateKernel"));
        EXPECT_TRUE(std::filesystem::exists(runtime.Path() / "kadrum" / "CKdThreadUpdateKernel.lock"));
        EXPECT_EQ(ModeOf(runtime.Path() / "kadrum"), 0700u);
    }
    const std::filesystem::path tmp = "/tmp/kadrum-" + std::to_string(::geteuid());
    // Null, empty and relative values must all lead to the folder in /tmp. The cast gives the list
    // one element type; a bare nullptr would stop its deduction.
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        const test::ScopedEnvironment set("XDG_RUNTIME_DIR", value);
        EXPECT_EQ(LockFolder::CandidatePaths(), (std::vector<std::filesystem::path>{tmp, "/home/u/cache/kadrum"}));
        // Without an absolute cache folder, the one in the home.
        const test::ScopedEnvironment relative("XDG_CACHE_HOME", "cache");
        // A relative XDG_CACHE_HOME is passed over in favour of .cache below HOME.
        EXPECT_EQ(LockFolder::CandidatePaths(), (std::vector<std::filesystem::path>{tmp, "/home/u/.cache/kadrum"}));
    }
}

// Another user (or a folder open to others) in the way of the first choice:
// the next candidate is taken, its missing parents made; with none left the
// error names every candidate.
TEST(LockFolderTest, FirstSafeSkipsAFolderThatIsNotThisUsersAlone)
{
    test::TempFolder temp{"kadrum-lock"};
    const auto open = temp.Path() / "open";
    std::filesystem::create_directory(open);
    ::chmod(open.c_str(), 0755);
    std::vector<std::filesystem::path> refused{open};
    if (::geteuid() == 0) {
        // Mode 0700 is right here, so the owner is the one thing that makes this folder unfit.
        const auto foreign = temp.Path() / "foreign";
        std::filesystem::create_directory(foreign);
        ::chmod(foreign.c_str(), 0700);
        ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
        refused.push_back(foreign);
    }

    std::vector<std::filesystem::path> candidates = refused;
    // Neither "home" nor ".cache" exists yet. FirstSafe makes such parents, whereas the LockFolder
    // constructor throws when the parent is missing.
    candidates.push_back(temp.Path() / "home" / ".cache" / "kadrum");
    const LockFolder folder = LockFolder::FirstSafe(candidates);
    EXPECT_EQ(folder.Path(), candidates.back());
    EXPECT_EQ(ModeOf(candidates.back()), 0700u);
    EXPECT_TRUE(NamedLock::TryLock(folder, "CKdThreadUpdateKernel"));

    // A plain try block, because the message is examined as well as the type.
    try {
        LockFolder::FirstSafe(refused);
        ADD_FAILURE() << "no folder is safe";
    } catch (const std::system_error& error) {
        for (const auto& path : refused)
            EXPECT_THAT(error.what(), ::testing::HasSubstr(path.string()));
    }
    // An empty list counts as no folder left, not as a success.
    EXPECT_THROW(LockFolder::FirstSafe({}), std::system_error);
}

TEST(LockFolderTest, MakesAMissingFolderPrivate)
{
    test::TempFolder temp{"kadrum-lock"};
    // With a zero mask, 0700 can only come from the mode that LockFolder itself sets. The mask
    // belongs to the whole process, so it is put back right after the call.
    const mode_t old = ::umask(0);
    LockFolder folder(temp.Path() / "fresh");
    ::umask(old);
    EXPECT_EQ(ModeOf(temp.Path() / "fresh"), 0700u);
    EXPECT_THROW(LockFolder(temp.Path() / "missing" / "below"), std::system_error);
}

TEST(LockFolderTest, RefusesAFolderThatIsNotThisUsersAlone)
{
    test::TempFolder temp{"kadrum-lock"};
    const auto target = temp.Path() / "target";
    std::filesystem::create_directory(target);
    ::chmod(target.c_str(), 0700);
    // The target is accepted under its own path below, so the link is refused for being a link.
    std::filesystem::create_directory_symlink(target, temp.Path() / "link");
    std::filesystem::create_directory(temp.Path() / "open");
    ::chmod((temp.Path() / "open").c_str(), 0755);
    temp.Write("file", "x");

    for (const char* name : {"link", "open", "file"})
        EXPECT_THROW(LockFolder(temp.Path() / name), std::system_error) << name;
    EXPECT_NO_THROW(LockFolder{target});

    if (::geteuid() == 0) {
        const auto foreign = temp.Path() / "foreign";
        std::filesystem::create_directory(foreign);
        ::chmod(foreign.c_str(), 0700);
        ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
        EXPECT_THROW(LockFolder{foreign}, std::system_error);
    }
}

} // namespace
} // namespace kd
