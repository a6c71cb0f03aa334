#pragma once
// Opens files and web addresses with the desktop's handlers, through wx: the
// target goes to the handler as one argument, never through a shell.

#include "core/OpenInBrowser.h"

class WxBrowserLauncher : public BrowserLauncher {
public:
    bool Launch(const std::string& target) override;
};
