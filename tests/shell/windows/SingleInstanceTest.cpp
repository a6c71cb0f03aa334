/*
 * Plays several starts of the program within one process and checks that one start per program
 * folder wins and that the others can raise it. They meet through sockets in a lock folder below
 * the runtime directory, which the fixture points at a temporary folder. A raise reaches the
 * winner's callback through wx's pending calls, so a test has to run these before it looks at a
 * counter. Raw socket helpers stand for clients with other requests and for an instance that was
 * killed.
 */
#include "shell/windows/SingleInstance.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/lock/UniqueDescriptor.h"
#include "tests/shell/windows/PendingCalls.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestText.h"
#include "tests/support/WxTestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using kd::UniqueDescriptor;
using kd::test::RunPendingCalls;
using kd::test::RunPendingCallsUntil;

class SingleInstanceTest : public ::testing::Test {
protected:
    // Only forms the path; the tests do not create these folders themselves.
    fs::path Folder(const char* name) const { return homes_.Path() / name; }
    fs::path LockFolder() const { return runtime_.Path() / "kadrum"; }

    // The sockets in the lock folder.
    std::vector<fs::path> Sockets() const
    {
        // The iterator throws when the lock folder is not there, so an instance must have been
        // acquired before.
        std::vector<fs::path> sockets;
        for (const auto& entry : fs::directory_iterator(LockFolder()))
            if (entry.path().extension() == ".sock")
                sockets.push_back(entry.path());
        return sockets;
    }

    static UniqueDescriptor Connect(const fs::path& path)
    {
        // The zeroed address and the copy of one byte less than the field keep the path
        // terminated; a longer path would be cut.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        UniqueDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        EXPECT_EQ(::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        return socket;
    }

    // A socket file without a listener, as a killed instance leaves it.
    static void LeaveStaleSocket(const fs::path& path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        const UniqueDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        // Bind creates the file and nothing listens on it. Closing the descriptor on return does
        // not remove the file, which is what makes it stale. The path must be free, or bind fails.
        ASSERT_EQ(::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }

    kd::test::TempFolder runtime_{"kadrum-runtime"};
    kd::test::TempFolder homes_{"kadrum-homes"};
    // Declared after the folder whose path it takes, and so destroyed before that folder.
    kd::test::ScopedEnvironment runtimeVariable_{"XDG_RUNTIME_DIR", runtime_.Path().c_str()};
};

TEST_F(SingleInstanceTest, ASecondStartRaisesTheFirstOnTheUiThread)
{
    const std::thread::id uiThread = std::this_thread::get_id();
    int raised = 0;
    std::thread::id raisedOn;
    SingleInstance first(Folder("home"));
    ASSERT_TRUE(first.Acquire([&] {
        ++raised;
        raisedOn = std::this_thread::get_id();
    }));

    const std::vector<fs::path> sockets = Sockets();
    ASSERT_EQ(sockets.size(), 1u);
    // Read and write for the owner alone, so no other user can connect and raise the window.
    EXPECT_EQ(kd::test::ModeOf(sockets[0]), 0600u);

    SingleInstance second(Folder("home"));
    // Both starts live in one process, so the lock must tell two holders apart even there; one
    // owned by the process as a whole would let the second in.
    EXPECT_FALSE(second.Acquire([] { ADD_FAILURE() << "the second start was raised"; }));
    ASSERT_TRUE(second.RaiseOther());
    // A true result of RaiseOther does not mean that the callback has run; it still waits for the
    // pending calls.
    ASSERT_TRUE(RunPendingCallsUntil([&] { return raised == 1; }));
    EXPECT_EQ(raisedOn, uiThread);

    // The first keeps listening.
    ASSERT_TRUE(SingleInstance(Folder("home")).RaiseOther());
    EXPECT_TRUE(RunPendingCallsUntil([&] { return raised == 2; }));
}

TEST_F(SingleInstanceTest, OneSpellingOrAnotherOfAFolderIsOneInstanceAndOtherFoldersAreOthers)
{
    int raisedA = 0;
    int raisedB = 0;
    SingleInstance a(Folder("a"));
    SingleInstance b(Folder("b"));
    ASSERT_TRUE(a.Acquire([&] { ++raisedA; }));
    ASSERT_TRUE(b.Acquire([&] { ++raisedB; }));

    // Each spelling names folder "a": with a trailing slash, with a "." inside, and by way of "b"
    // and "..". Acquire can take an empty callback here, since it is refused.
    for (const fs::path& spelling : {Folder("a") / "", Folder("a") / "." / "", Folder("b") / ".." / "a"}) {
        SCOPED_TRACE(spelling.string());
        EXPECT_FALSE(SingleInstance(spelling).Acquire({}));
    }

    ASSERT_TRUE(SingleInstance(Folder("b")).RaiseOther());
    ASSERT_TRUE(RunPendingCallsUntil([&] { return raisedB == 1; }));
    // A few more rounds give a raise sent to the wrong instance the time to show up in the counter
    // of "a".
    RunPendingCalls();
    EXPECT_EQ(raisedA, 0);
}

TEST_F(SingleInstanceTest, TheFolderIsFreeAgainWhenTheFirstEndsEvenWithAStaleSocketLeft)
{
    fs::path socketPath;
    {
        SingleInstance first(Folder("home"));
        ASSERT_TRUE(first.Acquire([] { ADD_FAILURE() << "an ended instance was raised"; }));
        ASSERT_EQ(Sockets().size(), 1u);
        socketPath = Sockets()[0];
    }
    // The end of the scope destroyed the first instance, which takes its socket file along; with
    // nobody listening, RaiseOther fails.
    EXPECT_TRUE(Sockets().empty());
    EXPECT_FALSE(SingleInstance(Folder("home")).RaiseOther());

    // Left at the very path the first instance used. A plain bind fails on an existing file, so
    // the next instance has to clear it before it can listen.
    LeaveStaleSocket(socketPath);
    int raised = 0;
    SingleInstance next(Folder("home"));
    ASSERT_TRUE(next.Acquire([&] { ++raised; }));
    ASSERT_TRUE(SingleInstance(Folder("home")).RaiseOther());
    EXPECT_TRUE(RunPendingCallsUntil([&] { return raised == 1; }));
}

TEST_F(SingleInstanceTest, AnyOtherRequestIsLeftUnansweredAndRaisesNothing)
{
    int raised = 0;
    SingleInstance first(Folder("home"));
    ASSERT_TRUE(first.Acquire([&] { ++raised; }));
    const fs::path socketPath = Sockets().at(0);

    // A wrong word, a line that goes on after "raise", and a piece without its line end: none may
    // count as a raise.
    for (const std::string_view request : {"hello\n", "raise now\n", "rais"}) {
        SCOPED_TRACE(request);
        const UniqueDescriptor client = Connect(socketPath);
        ASSERT_EQ(::send(client.Get(), request.data(), request.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(request.size()));
        // Closes the sending half only. The listener learns that no line end will come, and the
        // client can still read.
        if (request.back() != '\n')
            ::shutdown(client.Get(), SHUT_WR);
        // The end of the connection, or its reset when bytes were left unread.
        char answer[8];
        // Zero is an orderly end and -1 a reset; a positive count would be an answer. The call
        // also waits until the listener is done with this client, so the counter is checked after
        // that.
        EXPECT_LE(::recv(client.Get(), answer, sizeof answer, 0), 0);
    }
    RunPendingCalls();
    EXPECT_EQ(raised, 0);

    // The refused requests must not have stopped the listener.
    ASSERT_TRUE(SingleInstance(Folder("home")).RaiseOther());
    EXPECT_TRUE(RunPendingCallsUntil([&] { return raised == 1; }));
}

TEST_F(SingleInstanceTest, ARaiseStillQueuedWhenTheInstanceEndsCallsNothing)
{
    bool raised = false;
    {
        SingleInstance first(Folder("home"));
        ASSERT_TRUE(first.Acquire([&] { raised = true; }));
        // The scope ends without running the pending calls, so the instance is gone before its
        // raise could be delivered. The flag lives outside the scope and can still be checked.
        ASSERT_TRUE(SingleInstance(Folder("home")).RaiseOther());
    }
    RunPendingCalls();
    EXPECT_FALSE(raised);
}

// A lock folder in the way that is not this user's alone: open to others
// here, which the program treats as it does one another user made first.
TEST_F(SingleInstanceTest, AFolderInTheWayGivesTheOneInTheHomeOrTheReason)
{
    kd::test::TempFolder cache {"kadrum-cache"};
    const kd::test::ScopedEnvironment cacheVariable("XDG_CACHE_HOME", cache.Path().c_str());
    // Made before the first start, so that the instance finds the folder with this mode instead of
    // making its own.
    fs::create_directory(LockFolder());
    ::chmod(LockFolder().c_str(), 0755);
    {
        kd::test::RecordingMessageBox box;
        int raised = 0;
        SingleInstance first(Folder("home"));
        ASSERT_TRUE(first.Acquire([&] { ++raised; }));
        EXPECT_TRUE(fs::exists(cache.Path() / "kadrum"));
        // The later start has to pass over the runtime folder in the same way, or it would look
        // for the first one in the wrong place.
        ASSERT_TRUE(SingleInstance(Folder("home")).RaiseOther());
        EXPECT_TRUE(RunPendingCallsUntil([&] { return raised == 1; }));
        EXPECT_TRUE(box.Boxes().empty());
    }

    // Neither folder is safe: the start ends with the reason.
    ::chmod((cache.Path() / "kadrum").c_str(), 0755);
    // A new recorder for the refused start; the first instance ended with its scope, so it is the
    // folders and not a held lock that refuse this one.
    kd::test::RecordingMessageBox box;
    SingleInstance refused(Folder("home"));
    EXPECT_FALSE(refused.Acquire([] { ADD_FAILURE() << "a refused start was raised"; }));
    EXPECT_FALSE(refused.RaiseOther());
    // Counted after both calls, so Acquire and RaiseOther together show a single message.
    ASSERT_EQ(box.Boxes().size(), 1u);
    EXPECT_EQ(box.Boxes()[0].style, kMbIconStop);
    const std::string reason = kd::test::W("Программу невозможно запустить: нет папки для файлов блокировки, "
                                           "доступной только вам.\n");
    // Three parts are checked: the fixed sentence at the start, the runtime lock folder somewhere
    // in the text, and the system's reason at the end.
    EXPECT_EQ(box.Boxes()[0].text.substr(0, reason.size()), reason);
    EXPECT_NE(box.Boxes()[0].text.find(LockFolder().string()), std::string::npos) << box.Boxes()[0].text;
    EXPECT_TRUE(kd::test::U(box.Boxes()[0].text).ends_with(" (операция не разрешена)")) << "the reason in Russian: "
                                                                                   << kd::test::U(box.Boxes()[0].text);
}

} // namespace
