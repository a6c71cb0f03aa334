/*
 * Wraps a WebViewBrowser that the constructor creates, moves into the dialog layout's placeholder
 * and turns scripts off for, before a caller can write a page. The other methods hand their calls
 * on to that browser; folder names are converted from Windows-1251 to UTF-8 on the way, page text
 * is passed as it is.
 */
#include "dialogs/WebViewPane.h"

#include <stdexcept>

#include <wx/webview.h>
#include <wx/xrc/xmlres.h>

#include "platform/text/Cp1251.h"
#include "views/WebViewBrowser.h"

WebViewPane::WebViewPane(wxWindow& dialog, const char* placeholder)
    : browser_(std::make_unique<WebViewBrowser>(&dialog, wxID_ANY))
{
    if (!wxXmlResource::Get()->AttachUnknownControl(placeholder, &browser_->GetWindow(), &dialog))
        throw std::logic_error(std::string("the layout has no place ") + placeholder + " for a browser pane");
    browser_->SetScriptsEnabled(false);
}

// Defaulted here, where WebViewBrowser is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
WebViewPane::~WebViewPane() = default;

void WebViewPane::WriteDocument(const std::string& html) { browser_->WriteDocument(html); }

void WebViewPane::SetBaseFolder(const std::string& folder) { browser_->SetBaseFolder(kd::Cp1251ToUtf8(folder)); }

void WebViewPane::Clear() { browser_->Blank(); }

const std::string& WebViewPane::GetDocument() const { return browser_->GetDocument(); }

bool WebViewPane::IsShowingDocument() const { return browser_->IsShowingDocument(); }

wxWebView& WebViewPane::GetView() const { return browser_->GetView(); }

// Attaching made the placeholder's container the parent of the browser's window, so the parent is
// the place in the layout.
wxWindow& WebViewPane::GetPlace() const { return *browser_->GetWindow().GetParent(); }
