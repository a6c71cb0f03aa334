#pragma once
// A browser pane of a dialog over the desktop's web view: it shows the pages
// the program writes into it and goes nowhere else (a click on a link is
// refused). Placed into the layout's placeholder of that name.

#include <string>

#include "core/HtmlPane.h"

class wxWebView;
class wxWebViewEvent;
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

    // The page written last (Windows-1251); empty before the first.
    const std::string& GetDocument() const { return document_; }
    // Whether the view has loaded the page written last.
    bool IsShowingDocument() const;
    wxWebView& GetView() const { return *view_; }
    // The layout's place that holds the view; hiding it frees its room.
    wxWindow& GetPlace() const;

private:
    void OnNavigating(wxWebViewEvent& event);
    void OnLoaded(wxWebViewEvent& event);

    wxWebView* view_;
    std::string document_;
    // A page written is still loading.
    bool writing_ = false;
};
