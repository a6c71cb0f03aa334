#include "dialogs/CKdWebBrowser.h"

#include <dlfcn.h>

#include <wx/webview.h>
#include <wx/xrc/xmlres.h>

#include "platform/text/Cp1251.h"
#include "shell/windows/WxText.h"

namespace {

// The two functions of the browser engine that switch its scripts off; the
// engine is loaded with the web view, so they are looked up in the process.
using GetSettingsFunction = void* (*)(void*);
using EnableScriptsFunction = void (*)(void*, int);

void SwitchScriptsOff(wxWebView& view)
{
    void* engine = view.GetNativeBackend();
    const auto getSettings = reinterpret_cast<GetSettingsFunction>(dlsym(RTLD_DEFAULT, "webkit_web_view_get_settings"));
    const auto enableScripts =
        reinterpret_cast<EnableScriptsFunction>(dlsym(RTLD_DEFAULT, "webkit_settings_set_enable_javascript"));
    if (engine == nullptr || getSettings == nullptr || enableScripts == nullptr)
        return;
    if (void* settings = getSettings(engine))
        enableScripts(settings, 0);
}

// The page as UTF-8, which the view reads it in: a Windows-1251 declaration
// of the page would make it decode the text a second time.
wxString PageText(const std::string& html)
{
    const std::string text = kd::Cp1251ToUtf8(html);
    const std::string lower = kd::ToLower(text);
    static const std::string declared = "windows-1251";
    std::string page;
    std::size_t from = 0;
    for (std::size_t at = lower.find(declared); at != std::string::npos; at = lower.find(declared, at + 1)) {
        // Only where a charset is declared: "charset=", perhaps quoted.
        const std::size_t name = lower.rfind("charset", at);
        if (name == std::string::npos || at - name > 10)
            continue;
        page.append(text, from, at - from).append("utf-8");
        from = at + declared.size();
    }
    page.append(text, from, std::string::npos);
    return wxString::FromUTF8(page);
}

} // namespace

CKdWebBrowser::CKdWebBrowser(wxWindow& dialog, const char* placeholder)
{
    view_ = wxWebView::New(&dialog, wxID_ANY, "about:blank");
    SwitchScriptsOff(*view_);
    view_->EnableContextMenu(false);
    wxXmlResource::Get()->AttachUnknownControl(placeholder, view_, &dialog);
    view_->Bind(wxEVT_WEBVIEW_NAVIGATING, &CKdWebBrowser::OnNavigating, this);
}

wxWindow* CKdWebBrowser::GetWindow() const { return view_; }

void CKdWebBrowser::SetBaseFolder(const std::string& folder)
{
    base_ = "file://" + kd::Cp1251ToUtf8(folder);
}

void CKdWebBrowser::Clear()
{
    page_.clear();
    view_->LoadURL("about:blank");
}

void CKdWebBrowser::WriteDocument(const std::string& html)
{
    page_ = html;
    view_->SetPage(PageText(html), wxString::FromUTF8(base_));
}

void CKdWebBrowser::OnNavigating(wxWebViewEvent& event)
{
    // Only the pages written here; a click on a link stays where it is.
    const wxString url = event.GetURL();
    if (url != "about:blank" && url != wxString::FromUTF8(base_) && !url.StartsWith("data:"))
        event.Veto();
}
