#pragma once
// The browser pane of the dialogs: a web view in place of its layout's
// placeholder, showing the pages the program writes into it. Pages come from
// downloads too (review pages, the version notes), so scripts never run and
// a link does not navigate the pane away from its page.

#include <string>

#include "core/HtmlPane.h"

class wxWebView;
class wxWebViewEvent;
class wxWindow;

class CKdWebBrowser : public HtmlPane {
public:
    // Takes the place of the layout's "unknown" control of that name.
    CKdWebBrowser(wxWindow& dialog, const char* placeholder);
    CKdWebBrowser(const CKdWebBrowser&) = delete;
    CKdWebBrowser& operator=(const CKdWebBrowser&) = delete;

    // The folder that relative addresses of the pages lead into
    // (Windows-1251, ending in a separator); none by default.
    void SetBaseFolder(const std::string& folder);
    // "about:blank".
    void Clear();
    void WriteDocument(const std::string& html) override;

    // The last page written (Windows-1251).
    const std::string& GetPage() const { return page_; }
    wxWindow* GetWindow() const;

private:
    void OnNavigating(wxWebViewEvent& event);

    wxWebView* view_ = nullptr;
    std::string base_ = "about:blank";
    std::string page_;
};
