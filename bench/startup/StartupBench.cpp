// The program's start-up under a virtual X server (Xvfb, no window
// manager), watched from outside (WindowWatcher) against a bare frame of
// the same build (kadrum-bare-frame), the two run in turn in every
// iteration. The program starts on a seeded program folder with the demo
// database, view filters set (no first-run wizard) and the jobs not started
// by themselves, showing its splash window and pausing as it does for the
// user.
//
// BM_StartUp: bare_frame_s, the bare frame drawn first; main_window_s, the
// main window drawn first; splash_gone_s, the last splash window gone; all
// from the process's start. main_after_bare_s and splash_after_bare_s take
// the bare frame off (the goals: within 0.5 s, and within the splash pause
// of 1 s and 0.5 s); splash_after_main_s is the splash's stay once the main
// window shows.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/import/StepFigures.h"
#include "bench/startup/WindowWatcher.h"
#include "platform/settings/FileSettingsStore.h"
#include "views/logic/DefaultFilters.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using kd::bench::WindowWatcher;

constexpr auto kLimit = std::chrono::seconds(30);

// A child in a process group of its own, so that it goes with whatever it
// started (the web engine's helpers).
class Child {
public:
    Child(const std::vector<std::string>& command, const std::vector<std::string>& environment)
    {
        std::vector<std::string> arguments = command;
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<std::string> variables = environment;
        for (char** variable = environ; *variable != nullptr; ++variable)
            variables.emplace_back(*variable);
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    ~Child()
    {
        if (pid_ <= 0)
            return;
        kill(-pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

// The virtual X server of the whole run.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const char* argv[] = {XVFB, "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr};
        if (posix_spawn(&pid_, XVFB, &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(ready[1]);
        char c = 0;
        std::string number;
        while (pid_ > 0 && read(ready[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(ready[0]);
        if (!number.empty())
            name_ = ":" + number;
    }
    ~VirtualDisplay()
    {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Empty when the server did not start.
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

struct World {
    fs::path root = fs::temp_directory_path() / ("kadrum-bench-startup-" + std::to_string(getpid()));
    fs::path home = root / "home";
    VirtualDisplay display;
    std::vector<std::string> environment;

    World()
    {
        fs::remove_all(root);
        for (const fs::path& folder : {home, root / "config", root / "runtime"})
            fs::create_directories(folder);
        fs::permissions(root / "runtime", fs::perms::owner_all);
        kd::FileSettingsStore settings(root / "config" / "Moss Harbor" / "Kadrum" / "Kadrum.conf");
        CreateDefaultViewFilters(settings, nullptr, nullptr, nullptr);
        settings.SetNumber("Settings\\Connections", "AutoStartThreads", 0);
        settings.Flush();
        environment = {"DISPLAY=" + display.Name(),         "XDG_CONFIG_HOME=" + (root / "config").string(),
                       "XDG_RUNTIME_DIR=" + (root / "runtime").string(), "KADRUM_DATA_DIR=" KADRUM_DEMO_DATA,
                       "NO_AT_BRIDGE=1",                    "TZ=Europe/Moscow"};
    }
    ~World()
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // KADRUM_BENCH_PROGRAM names another build's program to compare.
    std::vector<std::string> Program() const
    {
        const char* other = std::getenv("KADRUM_BENCH_PROGRAM");
        return {other != nullptr && *other != '\0' ? other : PROGRAM, "--home", home.string(),
                (home / "Databases" / "Demo.kdm").string()};
    }
};

bool IsFrame(const WindowWatcher::Window& window)
{
    return window.mapped >= 0 && !window.overrideRedirect && window.name.ends_with("Kadrum");
}

bool IsSplash(const WindowWatcher::Window& window)
{
    return window.mapped >= 0 && !window.overrideRedirect && window.name.empty();
}

double FramePainted(const std::vector<WindowWatcher::Window>& windows)
{
    for (const auto& window : windows)
        if (IsFrame(window) && window.painted >= 0)
            return window.painted;
    return -1;
}

// When the last splash window went; -1 while one is there or none came.
double SplashGone(const std::vector<WindowWatcher::Window>& windows)
{
    double gone = -1;
    for (const auto& window : windows) {
        if (!IsSplash(window))
            continue;
        if (window.unmapped < 0)
            return -1;
        gone = std::max(gone, window.unmapped);
    }
    return gone;
}

// Starts the command and watches until `done`; false when it did not come.
bool Run(WindowWatcher& watcher, const World& world, const std::vector<std::string>& command,
         const std::function<bool(const std::vector<WindowWatcher::Window>&)>& done)
{
    watcher.Restart(WindowWatcher::Clock::now());
    const Child child(command, world.environment);
    return child.Started() && watcher.WatchUntil(done, kLimit);
}

void BM_StartUp(benchmark::State& state)
{
    static World world;
    if (world.display.Name().empty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    WindowWatcher watcher(world.display.Name());
    if (!watcher.Connected()) {
        state.SkipWithError("no display with the Damage extension");
        return;
    }
    const auto frameShown = [](const auto& windows) { return FramePainted(windows) >= 0; };
    const auto startedUp = [](const auto& windows) { return FramePainted(windows) >= 0 && SplashGone(windows) >= 0; };
    // The first start seeds the program folder.
    if (!Run(watcher, world, world.Program(), startedUp)) {
        state.SkipWithError("the program showed no main window and splash");
        return;
    }
    kd::bench::Figures figures;
    for (auto _ : state) {
        if (!Run(watcher, world, {BARE_FRAME}, frameShown)) {
            state.SkipWithError("the bare frame did not show");
            return;
        }
        const double bare = FramePainted(watcher.Windows());
        if (!Run(watcher, world, world.Program(), startedUp)) {
            state.SkipWithError("the program showed no main window and splash");
            return;
        }
        const double main = FramePainted(watcher.Windows());
        const double splash = SplashGone(watcher.Windows());
        state.SetIterationTime(main);
        figures.Add("bare_frame_s", bare);
        figures.Add("main_window_s", main);
        figures.Add("splash_gone_s", splash);
        figures.Add("main_after_bare_s", main - bare);
        figures.Add("splash_after_bare_s", splash - bare);
        figures.Add("splash_after_main_s", splash - main);
    }
    figures.Report(state);
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
