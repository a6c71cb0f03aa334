// The program file itself: a second start on the same program folder asks
// the running one to come forward and ends, while the first keeps running
// until the session ends it.

#include <chrono>
#include <csignal>
#include <filesystem>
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

// True when the process ended within the time; it is reaped then.
bool EndsWithin(pid_t pid, std::chrono::milliseconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

TEST(SecondInstanceTest, RaisesTheFirstAndEnds)
{
    TempFolder temp;
    const std::filesystem::path home = temp.Path() / "home";
    const std::filesystem::path runtime = temp.Path() / "run";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    const ScopedEnvironment homeVariable("KADRUM_HOME", home.c_str());
    const ScopedEnvironment runtimeVariable("XDG_RUNTIME_DIR", runtime.c_str());
    const ScopedEnvironment configVariable("XDG_CONFIG_HOME", (temp.Path() / "config").c_str());
    // The program's own leak report is not what this test is about.
    const ScopedEnvironment asan("ASAN_OPTIONS", "detect_leaks=0");
    {
        // No quick start and no splash: the first start goes straight to its window.
        kd::FileSettingsStore settings;
        settings.SetNumber("Filters\\View", "NumFilters", 1);
        settings.SetNumber("Settings\\General", "ShowStartup", 0);
        ASSERT_TRUE(settings.Flush());
    }

    const std::string demo = (home / "Databases" / "Demo.kdm").string();
    const pid_t first = StartProgram({"kadrum", demo});
    ASSERT_GT(first, 0);
    SingleInstance probe(home);
    bool up = false;
    for (int attempt = 0; attempt < 60 && !up; ++attempt) {
        up = probe.RaiseOther();
        if (!up)
            std::this_thread::sleep_for(250ms);
    }
    ASSERT_TRUE(up) << "the first start never answered";

    const pid_t second = StartProgram({"kadrum", demo});
    ASSERT_GT(second, 0);
    EXPECT_TRUE(EndsWithin(second, 20s));
    EXPECT_FALSE(EndsWithin(first, 500ms)) << "the first start ended too";

    // Ended by the session, the first start closes as by Exit and keeps
    // what it has to keep.
    kill(first, SIGTERM);
    const bool ended = EndsWithin(first, 20s);
    if (!ended) {
        kill(first, SIGKILL);
        EndsWithin(first, 5s);
    }
    ASSERT_TRUE(ended);
    const kd::FileSettingsStore written;
    EXPECT_EQ(written.GetString("Recent File List", "File1", ""), demo);
}

} // namespace
