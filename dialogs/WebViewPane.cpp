#include "dialogs/WebViewPane.h"

#include <stdexcept>

#include <wx/webview.h>
#include <wx/xrc/xmlres.h>

#include "platform/text/StringOps.h"
#include "shell/windows/WxText.h"

namespace {

constexpr const char* kBlank = "about:blank";
// Where the pages written are; the view goes to no other address.
constexpr const char* kBase = "file:///";

} // namespace

WebViewPane::WebViewPane(wxWindow& dialog, const char* placeholder)
    : view_(wxWebView::New(&dialog, wxID_ANY, kBlank))
{
    view_->EnableContextMenu(false);
    if (!wxXmlResource::Get()->AttachUnknownControl(placeholder, view_, &dialog))
        throw std::logic_error(std::string("the layout has no place ") + placeholder + " for a browser pane");
    view_->Bind(wxEVT_WEBVIEW_NAVIGATING, &WebViewPane::OnNavigating, this);
    view_->Bind(wxEVT_WEBVIEW_LOADED, &WebViewPane::OnLoaded, this);
}

WebViewPane::~WebViewPane()
{
    // The view goes with the dialog, after the pane.
    view_->Unbind(wxEVT_WEBVIEW_NAVIGATING, &WebViewPane::OnNavigating, this);
    view_->Unbind(wxEVT_WEBVIEW_LOADED, &WebViewPane::OnLoaded, this);
}

void WebViewPane::OnLoaded(wxWebViewEvent& event)
{
    if (event.GetURL() == kBase)
        writing_ = view_->IsBusy();
    event.Skip();
}

void WebViewPane::WriteDocument(const std::string& html)
{
    document_ = html;
    // The view takes the page as Unicode text; a declaration of the code
    // page would make it decode the text a second time.
    std::string page = html;
    kd::Replace(page, "charset=windows-1251", "charset=utf-8");
    kd::Replace(page, "charset=Windows-1251", "charset=utf-8");
    writing_ = true;
    view_->SetPage(ToWx(page), kBase);
}

wxWindow& WebViewPane::GetPlace() const { return *view_->GetParent(); }

bool WebViewPane::IsShowingDocument() const { return !writing_ && !view_->IsBusy(); }

void WebViewPane::OnNavigating(wxWebViewEvent& event)
{
    const wxString url = event.GetURL();
    if (url != kBase && url != kBlank)
        event.Veto();
}
