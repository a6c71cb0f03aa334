#pragma once
// Watches the top-level windows of an X display from outside the programs
// that make them: when each is mapped, first drawn into after that (the X
// Damage extension) and unmapped, in seconds from a given start.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kd::bench {

class WindowWatcher {
public:
    struct Window {
        unsigned long id = 0;
        std::string name; // UTF-8, as the window was mapped
        bool overrideRedirect = false;
        double mapped = -1;
        double painted = -1;
        double unmapped = -1;
    };
    using Clock = std::chrono::steady_clock;

    // False from Connected when the display or its Damage extension is
    // missing.
    explicit WindowWatcher(const std::string& display);
    ~WindowWatcher();
    WindowWatcher(const WindowWatcher&) = delete;
    WindowWatcher& operator=(const WindowWatcher&) = delete;

    bool Connected() const;

    // Forgets the windows seen and starts counting from `start`.
    void Restart(Clock::time_point start);
    // Handles the display's events until `done` holds for the windows seen
    // or the limit passes; false then.
    bool WatchUntil(const std::function<bool(const std::vector<Window>&)>& done, Clock::duration limit);

    const std::vector<Window>& Windows() const { return windows_; }

private:
    struct Display;

    void Handle();
    Window* Find(unsigned long id);
    double Now() const;

    std::unique_ptr<Display> display_;
    std::vector<Window> windows_;
    Clock::time_point start_;
};

} // namespace kd::bench
