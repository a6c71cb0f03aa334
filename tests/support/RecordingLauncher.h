#pragma once
// Stands in for the desktop's browser while it lives: records every target
// handed to OpenInBrowser and answers that it started, or as told. Leaves the
// program without a launcher when it ends.

#include <memory>
#include <string>
#include <vector>

#include "core/OpenInBrowser.h"

namespace kd::test {

class RecordingLauncher {
public:
    RecordingLauncher() { InstallBrowserLauncher(launcher_); }
    ~RecordingLauncher() { InstallBrowserLauncher(nullptr); }
    RecordingLauncher(const RecordingLauncher&) = delete;
    RecordingLauncher& operator=(const RecordingLauncher&) = delete;

    // The targets in the order they came (UTF-8).
    const std::vector<std::string>& Targets() const { return launcher_->targets; }
    // Whether the next launches start.
    void Answer(bool started) { launcher_->started = started; }

private:
    struct Launcher : BrowserLauncher {
        bool Launch(const std::string& target) override
        {
            targets.push_back(target);
            return started;
        }
        std::vector<std::string> targets;
        bool started = true;
    };

    const std::shared_ptr<Launcher> launcher_ = std::make_shared<Launcher>();
};

} // namespace kd::test
