#include "views/WebViewBrowser.h"

#include <utility>

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/webview.h>

#include "core/HtmlRemoteContent.h"
#include "core/OpenInBrowser.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "ui/WxText.h"
#include "views/WebEngine.h"
#include "views/WebViewClicks.h"
#include "views/WebViewRepaint.h"
#include "views/logic/PaneNavigation.h"

namespace {

constexpr const char* kBlank = "about:blank";

// A page written with scripts off may come from outside: it loads files of
// this machine and nothing else, and runs nothing of its own (the program's
// calls into the page are evaluated, which no script of the page can reach
// when none of them runs). The policy comes before everything of the page
// but its document type, which must stay first.
void ConfineToLocalFiles(std::string& page)
{
    static constexpr std::string_view kPolicy =
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src 'unsafe-eval'; "
        "img-src file: data:; "
        "style-src file: 'unsafe-inline'; font-src file: data:; media-src file: data:; base-uri 'none'; "
        "form-action 'none'\">";
    const std::string lower = kd::ToLower(page.substr(0, 512));
    std::size_t at = lower.find_first_not_of(" \t\r\n");
    if (at != std::string::npos && lower.compare(at, 9, "<!doctype") == 0) {
        const std::size_t end = page.find('>', at);
        at = end == std::string::npos ? page.size() : end + 1;
    } else {
        at = 0;
    }
    page.insert(at, kPolicy);
}

} // namespace

bool WebViewBrowser::IsAvailable() { return wxWebView::IsBackendAvailable(wxWebViewBackendDefault); }

WebViewBrowser::WebViewBrowser(wxWindow* parent, int id)
    : view_(wxWebView::New(parent, id, kBlank)), shown_(kBlank), writing_(true)
{
    view_->EnableContextMenu(false);
    view_->EnableHistory(false);
    view_->Bind(wxEVT_WEBVIEW_NAVIGATING, &WebViewBrowser::OnNavigating, this);
    view_->Bind(wxEVT_WEBVIEW_NEWWINDOW, &WebViewBrowser::OnNewWindow, this);
    view_->Bind(wxEVT_WEBVIEW_LOADED, &WebViewBrowser::OnLoaded, this);
    engineSwitch_ = WebEngine::Get().CanSwitchMarkupScripts() && view_->GetNativeBackend() != nullptr;
    WebViewClicks::Watch();
    WebViewRepaint::Attach(view_->GetNativeBackend());
}

WebViewBrowser::~WebViewBrowser()
{
    // The view goes with its parent, after this object.
    view_->Unbind(wxEVT_WEBVIEW_NAVIGATING, &WebViewBrowser::OnNavigating, this);
    view_->Unbind(wxEVT_WEBVIEW_NEWWINDOW, &WebViewBrowser::OnNewWindow, this);
    view_->Unbind(wxEVT_WEBVIEW_LOADED, &WebViewBrowser::OnLoaded, this);
}

wxWindow& WebViewBrowser::GetWindow() const { return *view_; }

void WebViewBrowser::SetScriptsEnabled(bool on)
{
    scripts_ = on;
    if (engineSwitch_) {
        const WebEngine& engine = WebEngine::Get();
        engine.setMarkupScripts(engine.viewSettings(view_->GetNativeBackend()), on ? 1 : 0);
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
    if (!scripts_) {
        HtmlRemoteContent::Remove(page);
        ConfineToLocalFiles(page);
    }
    writing_ = true;
    loading_ = std::exchange(next_, PageScroll());
    shown_ = BaseUrl();
    view_->SetPage(ToWx(page), wxString::FromUTF8(shown_));
}

void WebViewBrowser::Blank()
{
    document_.clear();
    writing_ = true;
    loading_ = next_ = PageScroll();
    shown_ = kBlank;
    view_->LoadURL(kBlank);
}

bool WebViewBrowser::IsShowingDocument() const { return !writing_ && !view_->IsBusy(); }

void WebViewBrowser::OnLoaded(wxWebViewEvent& event)
{
    // A load that the page written since replaced ends too; only the page's
    // own ends the writing.
    if (event.GetURL().utf8_string() == shown_)
        writing_ = view_->IsBusy();
    event.Skip();
    if (writing_ || loading_ == PageScroll())
        return;
    // Not from inside the view's own event; a view gone meanwhile takes
    // its calls with it.
    view_->CallAfter([view = view_, to = std::exchange(loading_, PageScroll())] {
        view->RunScript(wxString::Format("window.scrollTo(%d, %d);", to.x, to.y));
    });
}

PageScroll WebViewBrowser::GetScroll() const
{
    if (!IsShowingDocument())
        return loading_;
    wxString answer;
    if (!view_->RunScript("window.scrollX + ',' + window.scrollY", &answer))
        return PageScroll();
    PageScroll scroll;
    long x = 0, y = 0;
    if (answer.BeforeFirst(',').ToLong(&x) && answer.AfterFirst(',').ToLong(&y)) {
        scroll.x = static_cast<int>(x);
        scroll.y = static_cast<int>(y);
    }
    return scroll;
}

void WebViewBrowser::OnNavigating(wxWebViewEvent& event)
{
    const std::string url = event.GetURL().utf8_string();
    const PaneNavigation::Step step =
        PaneNavigation::Of(url, writing_ ? shown_ : std::string(), shown_, IsClick(event), false);
    if (step == PaneNavigation::Step::Load)
        return;
    event.Veto();
    Follow(url, step);
}

void WebViewBrowser::OnNewWindow(wxWebViewEvent& event)
{
    const std::string url = event.GetURL().utf8_string();
    event.Veto();
    Follow(url, PaneNavigation::Of(url, {}, shown_, IsClick(event), true));
}

bool WebViewBrowser::IsClick(const wxWebViewEvent& event) const
{
    return event.GetNavigationAction() == wxWEBVIEW_NAV_ACTION_USER ||
           WebViewClicks::WasClick(view_->GetNativeBackend(), event.GetURL().utf8_string());
}

void WebViewBrowser::Follow(const std::string& url, PaneNavigation::Step step)
{
    if (handler_ && handler_(url))
        return;
    if (step == PaneNavigation::Step::OpenOutside)
        view_->CallAfter([url] { OpenInBrowser(kd::Utf8ToCp1251(url)); });
}
