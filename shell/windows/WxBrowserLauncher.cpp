#include "shell/windows/WxBrowserLauncher.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "core/ShowMessageBox.h"
#include "platform/text/Cp1251.h"

namespace {

constexpr const char* kOpener = "xdg-open";
constexpr const char* kCannotStart = "Не удалось открыть\n%s\nБраузер не запускается: для этого нужна программа "
                                     "xdg-open (пакет xdg-utils).";

bool StartOpener(const wxString& target)
{
    wxString path, opener;
    if (!wxGetEnv("PATH", &path) || !wxFindFileInPath(&opener, path, kOpener))
        return false;
    const wxString arguments[] = {opener, target};
    const wchar_t* argv[] = {arguments[0].wc_str(), arguments[1].wc_str(), nullptr};
    return wxExecute(argv, wxEXEC_ASYNC) > 0;
}

// wx's way: the desktop's handler of the address. Its own error report is
// not wanted, the program tells the user itself.
bool StartThroughWx(const wxString& target, bool hasScheme)
{
    const wxLogNull quiet;
    // A scheme (http:, https:, mailto:, file:) goes as it is; a plain path
    // as its file URL.
    return wxLaunchDefaultBrowser(hasScheme ? target : wxFileName::FileNameToURL(wxFileName(target)));
}

} // namespace

bool WxBrowserLauncher::Launch(const std::string& target)
{
    const wxString text = wxString::FromUTF8(target);
    const bool started = StartOpener(text) || StartThroughWx(text, target.find(':') != std::string::npos);
    if (!started) {
        wxString message = wxString::FromUTF8(kCannotStart);
        message.Replace("%s", text);
        ShowMessageBox(kd::Utf8ToCp1251(message.utf8_string()), kMbIconExclamation);
    }
    return started;
}
