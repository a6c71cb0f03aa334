#include "shell/windows/WxBrowserLauncher.h"

#include <wx/utils.h>

bool WxBrowserLauncher::Launch(const std::string& target)
{
    const wxString text = wxString::FromUTF8(target);
    // A scheme (http:, https:, mailto:, file:) goes to the browser's
    // handler; a plain path to the handler of its file type.
    if (target.find(':') != std::string::npos)
        return wxLaunchDefaultBrowser(text);
    return wxLaunchDefaultApplication(text);
}
