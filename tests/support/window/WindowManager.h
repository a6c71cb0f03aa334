#pragma once
// A window manager (openbox) on the display of the test for as long as the
// object lives, so that the windows get frames and are placed by its rules
// as on a desktop. It ends with the object, or with the test program at the
// latest, so that no later test runs under it. Its files go to a folder of
// the test.

#include <filesystem>

#include <sys/types.h>

namespace kd::test {

class WindowManager {
public:
    explicit WindowManager(const std::filesystem::path& folder);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    static bool IsInstalled();
    // True once a window manager has the display: this one, or one that
    // had it already.
    bool IsRunning() const { return running_; }

private:
    pid_t process_ = -1;
    bool running_ = false;
};

} // namespace kd::test
