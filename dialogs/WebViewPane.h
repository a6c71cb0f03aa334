#pragma once
// A browser pane of a dialog over the desktop's web view, in place of its
// layout's placeholder. It shows the pages the program writes into it, some
// of which come from downloads (review pages, version notes): their scripts
// never run, they load nothing from elsewhere, and a click on a web link
// opens it in the user's browser.

#include <memory>
#include <string>

#include "core/HtmlPane.h"

class WebViewBrowser;
class wxWebView;
class wxWindow;

class WebViewPane : public HtmlPane {
public:
    // The web view goes into the placeholder control ("unknown" in the
    // layout) of that name in the dialog.
    WebViewPane(wxWindow& dialog, const char* placeholder);
    ~WebViewPane() override;
    WebViewPane(const WebViewPane&) = delete;
    WebViewPane& operator=(const WebViewPane&) = delete;

    void WriteDocument(const std::string& html) override;
    // The folder relative addresses of the pages lead into (Windows-1251,
    // ending in a separator); the root by default.
    void SetBaseFolder(const std::string& folder);
    // An empty page.
    void Clear();

    // The page written last (Windows-1251); empty before the first.
    const std::string& GetDocument() const;
    // Whether the view has loaded the page written last.
    bool IsShowingDocument() const;
    wxWebView& GetView() const;
    // The layout's place that holds the view; hiding it frees its room.
    wxWindow& GetPlace() const;

private:
    std::unique_ptr<WebViewBrowser> browser_;
};
