#pragma once
// Opens files and web addresses with the desktop's handlers: the desktop's
// opener (xdg-open) gets the target as its one argument, never through a
// shell or a command line split at its blanks. Without the opener, wx's own
// way to the browser is tried. A target that nothing opens is told to the
// user, also when the opener ends saying so by its exit status, since the
// click that asked for it shows nothing else.

#include "core/OpenInBrowser.h"

class WxBrowserLauncher : public BrowserLauncher {
public:
    bool Launch(const std::string& target) override;
};
