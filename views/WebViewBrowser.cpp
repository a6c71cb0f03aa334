#include "views/WebViewBrowser.h"

#include <dlfcn.h>

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/webview.h>

#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "ui/WxText.h"

namespace {

constexpr const char* kBlank = "about:blank";

// The engine's own settings, reached through the library the web view
// loaded: scripts written into pages can be switched off while the program
// still runs its own.
struct EngineSettings {
    using GetSettings = void* (*)(void* view);
    using SetFlag = void (*)(void* settings, int on);

    GetSettings getSettings = nullptr;
    SetFlag setMarkupScripts = nullptr;

    static const EngineSettings& Get()
    {
        static const EngineSettings settings = [] {
            EngineSettings found;
            found.getSettings = reinterpret_cast<GetSettings>(dlsym(RTLD_DEFAULT, "webkit_web_view_get_settings"));
            found.setMarkupScripts =
                reinterpret_cast<SetFlag>(dlsym(RTLD_DEFAULT, "webkit_settings_set_enable_javascript_markup"));
            return found;
        }();
        return settings;
    }

    bool Usable() const { return getSettings != nullptr && setMarkupScripts != nullptr; }
};

// Before the page's first element that could hold a script.
void ForbidScripts(std::string& page)
{
    static constexpr std::string_view kPolicy =
        "<meta http-equiv=\"Content-Security-Policy\" content=\"script-src 'none'; object-src 'none'\">";
    const int head = kd::Find(kd::ToLower(page), "<head>");
    if (head >= 0)
        page.insert(static_cast<std::size_t>(head) + 6, kPolicy);
    else
        page.insert(0, kPolicy);
}

} // namespace

bool WebViewBrowser::IsAvailable() { return wxWebView::IsBackendAvailable(wxWebViewBackendDefault); }

WebViewBrowser::WebViewBrowser(wxWindow* parent, int id) : view_(wxWebView::New(parent, id, kBlank))
{
    view_->EnableContextMenu(false);
    view_->EnableHistory(false);
    view_->Bind(wxEVT_WEBVIEW_NAVIGATING, &WebViewBrowser::OnNavigating, this);
    view_->Bind(wxEVT_WEBVIEW_LOADED, &WebViewBrowser::OnLoaded, this);
    engineSwitch_ = EngineSettings::Get().Usable() && view_->GetNativeBackend() != nullptr;
}

WebViewBrowser::~WebViewBrowser()
{
    // The view goes with its parent, after this object.
    view_->Unbind(wxEVT_WEBVIEW_NAVIGATING, &WebViewBrowser::OnNavigating, this);
    view_->Unbind(wxEVT_WEBVIEW_LOADED, &WebViewBrowser::OnLoaded, this);
}

wxWindow& WebViewBrowser::GetWindow() const { return *view_; }

void WebViewBrowser::SetScriptsEnabled(bool on)
{
    scripts_ = on;
    if (engineSwitch_) {
        const EngineSettings& engine = EngineSettings::Get();
        engine.setMarkupScripts(engine.getSettings(view_->GetNativeBackend()), on ? 1 : 0);
    }
}

std::string WebViewBrowser::BaseUrl() const
{
    if (baseFolder_.empty())
        return "file:///";
    return wxFileSystem::FileNameToURL(wxFileName::DirName(wxString::FromUTF8(baseFolder_))).utf8_string();
}

void WebViewBrowser::WriteDocument(const std::string& html)
{
    document_ = html;
    // The view takes the page as Unicode text; a declared code page would
    // make it decode the text a second time.
    std::string page = html;
    kd::Replace(page, "charset=windows-1251", "charset=utf-8");
    kd::Replace(page, "charset=Windows-1251", "charset=utf-8");
    if (!scripts_ && !engineSwitch_)
        ForbidScripts(page);
    writing_ = true;
    view_->SetPage(ToWx(page), wxString::FromUTF8(BaseUrl()));
}

void WebViewBrowser::Blank()
{
    document_.clear();
    writing_ = true;
    view_->LoadURL(kBlank);
}

bool WebViewBrowser::IsShowingDocument() const { return !writing_ && !view_->IsBusy(); }

void WebViewBrowser::OnLoaded(wxWebViewEvent& event)
{
    writing_ = view_->IsBusy();
    event.Skip();
}

void WebViewBrowser::OnNavigating(wxWebViewEvent& event)
{
    const std::string url = event.GetURL().utf8_string();
    // The page being written and the blank page load as asked.
    if (url == kBlank || url == BaseUrl())
        return;
    if (handler_ && handler_(url))
        event.Veto();
}
