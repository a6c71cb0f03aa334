// The program file itself: a second start on the same program folder asks
// the running one to come forward and ends, while the first keeps running
// until the session ends it.

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "platform/settings/FileSettingsStore.h"
#include "shell/windows/SingleInstance.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using kd::test::ScopedEnvironment;
using kd::test::TempFolder;

pid_t StartProgram(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawn(&pid, KADRUM_PROGRAM, nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// The wait status when the process ended within the time; it is reaped then.
std::optional<int> EndsWithin(pid_t pid, std::chrono::milliseconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return status;
        std::this_thread::sleep_for(20ms);
    }
    return std::nullopt;
}

// Ends a process that would not end by itself.
void Kill(pid_t pid)
{
    kill(pid, SIGKILL);
    EndsWithin(pid, 5s);
}

bool EndedWithSuccess(std::optional<int> status) { return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0; }

// A program folder and settings of their own for the program file.
class ProgramFile : public ::testing::Test {
protected:
    ProgramFile()
        : home_(temp_.Path() / "home"), homeVariable_("KADRUM_HOME", home_.c_str()),
          runtimeVariable_("XDG_RUNTIME_DIR", (temp_.Path() / "run").c_str()),
          configVariable_("XDG_CONFIG_HOME", (temp_.Path() / "config").c_str()),
          // The program's own leak report is not what these tests are about.
          asan_("ASAN_OPTIONS", "detect_leaks=0")
    {
        std::filesystem::create_directories(temp_.Path() / "run");
        std::filesystem::permissions(temp_.Path() / "run", std::filesystem::perms::owner_all);
    }
    // Waits until the program holds its instance and answers.
    bool WaitUntilUp()
    {
        SingleInstance probe(home_);
        for (int attempt = 0; attempt < 60; ++attempt) {
            if (probe.RaiseOther())
                return true;
            std::this_thread::sleep_for(250ms);
        }
        return false;
    }
    std::string Demo() const { return (home_ / "Databases" / "Demo.kdm").string(); }

    TempFolder temp_;
    const std::filesystem::path home_;
    const ScopedEnvironment homeVariable_, runtimeVariable_, configVariable_, asan_;
};

TEST_F(ProgramFile, ASecondStartRaisesTheFirstAndEndsWithSuccess)
{
    {
        // No quick start and no splash: the first start goes straight to its window.
        kd::FileSettingsStore settings;
        settings.SetNumber("Filters\\View", "NumFilters", 1);
        settings.SetNumber("Settings\\General", "ShowStartup", 0);
        ASSERT_TRUE(settings.Flush());
    }

    const pid_t first = StartProgram({"kadrum", Demo()});
    ASSERT_GT(first, 0);
    ASSERT_TRUE(WaitUntilUp()) << "the first start never answered";

    const pid_t second = StartProgram({"kadrum", Demo()});
    ASSERT_GT(second, 0);
    const std::optional<int> handedOver = EndsWithin(second, 20s);
    if (!handedOver)
        Kill(second);
    EXPECT_TRUE(EndedWithSuccess(handedOver)) << (handedOver ? *handedOver : -1);
    EXPECT_FALSE(EndsWithin(first, 500ms)) << "the first start ended too";

    // Ended by the session, the first start closes as by Exit and keeps
    // what it has to keep.
    kill(first, SIGTERM);
    const std::optional<int> ended = EndsWithin(first, 20s);
    if (!ended)
        Kill(first);
    EXPECT_TRUE(EndedWithSuccess(ended));
    const kd::FileSettingsStore written;
    EXPECT_EQ(written.GetString("Recent File List", "File1", ""), Demo());
}

// Ended by the session while the first start's quick start asks its
// question, the program cancels it and still runs its shut-down, which
// writes the experts list.
TEST_F(ProgramFile, TheSessionEndingTheStartUpQuestionStillShutsDown)
{
    const pid_t program = StartProgram({"kadrum", Demo()});
    ASSERT_GT(program, 0);
    ASSERT_TRUE(WaitUntilUp()) << "the start never answered";
    // The question comes up after the instance answers; a signal before it
    // cancels it as it opens.
    std::this_thread::sleep_for(300ms);
    kill(program, SIGTERM);
    const std::optional<int> ended = EndsWithin(program, 20s);
    if (!ended)
        Kill(program);
    ASSERT_TRUE(ended) << "the question kept the program";
    EXPECT_TRUE(EndedWithSuccess(ended)) << *ended;
    const kd::FileSettingsStore written;
    EXPECT_GT(written.GetNumber("Settings\\Experts", "NumExperts", 0), 0);
}

} // namespace
