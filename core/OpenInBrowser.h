#pragma once
// Opening a file or a web address with the desktop's handler for it. The
// target travels as one argument to the launcher, never through a shell or a
// command line built from text, so no file name can inject a command. The
// window layer installs the launcher at start-up; tests install a fake.

#include <memory>
#include <string>
#include <string_view>

class BrowserLauncher {
public:
    virtual ~BrowserLauncher() = default;
    // Starts the handler for the target (UTF-8: a path or a URL); true when
    // it was started.
    virtual bool Launch(const std::string& target) = 0;
};

// Replaces the launcher; null leaves the program without one, and nothing
// opens.
void InstallBrowserLauncher(std::shared_ptr<BrowserLauncher> launcher);

// Opens the target (Windows-1251, as the model holds it); true when the
// handler was started.
bool OpenInBrowser(std::string_view target);
