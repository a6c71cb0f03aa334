#include "shell/windows/WxBrowserLauncher.h"

#include <memory>
#include <utility>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/process.h>
#include <wx/utils.h>

#include "core/ShowMessageBox.h"
#include "platform/text/Cp1251.h"

namespace {

constexpr const char* kOpener = "xdg-open";
constexpr const char* kCannotStart = "Не удалось открыть\n%s\nБраузер не запускается: для этого нужна программа "
                                     "xdg-open (пакет xdg-utils).";
constexpr const char* kNothingOpened = "Не удалось открыть\n%s\nПрограмма xdg-open не нашла, чем его открыть: "
                                       "на компьютере нет браузера или он не запускается.";

void Tell(const char* format, const wxString& target)
{
    wxString message = wxString::FromUTF8(format);
    message.Replace("%s", target);
    ShowMessageBox(kd::Utf8ToCp1251(message.utf8_string()), kMbIconExclamation);
}

// The opener says only by its exit status that nothing on the desktop took
// the target; the click that asked for it shows nothing else.
class OpenerProcess : public wxProcess {
public:
    explicit OpenerProcess(wxString target) : target_(std::move(target)) {}
    void OnTerminate(int, int status) override
    {
        if (status != 0)
            Tell(kNothingOpened, target_);
        delete this;
    }

private:
    const wxString target_;
};

bool StartOpener(const wxString& target)
{
    wxString path, opener;
    if (!wxGetEnv("PATH", &path) || !wxFindFileInPath(&opener, path, kOpener))
        return false;
    const wxString arguments[] = {opener, target};
    const wchar_t* argv[] = {arguments[0].wc_str(), arguments[1].wc_str(), nullptr};
    auto process = std::make_unique<OpenerProcess>(target);
    if (wxExecute(argv, wxEXEC_ASYNC, process.get()) <= 0)
        return false;
    // Deletes itself when the opener ends.
    process.release();
    return true;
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
    if (!started)
        Tell(kCannotStart, text);
    return started;
}
