#pragma once
// The HTML pane's browser over the desktop's web view. A page is set with a
// file:// base, so that its local pictures and style sheets load. The view
// goes nowhere but to the pages written into it (PaneNavigation): every
// other navigation and new window is vetoed, the handler sees the links,
// and a web link the user clicked opens in the user's browser. Pages
// written with scripts off may come from outside: their scripts do not run,
// what they would fetch from elsewhere is taken out of them
// (HtmlRemoteContent), and a policy of the page lets them load nothing but
// files of this machine. The engine's limits on file access stay as they
// are.

#include "views/HtmlBrowser.h"
#include "views/logic/PaneNavigation.h"

class wxWebView;
class wxWebViewEvent;

class WebViewBrowser : public HtmlBrowser {
public:
    WebViewBrowser(wxWindow* parent, int id);
    ~WebViewBrowser() override;
    WebViewBrowser(const WebViewBrowser&) = delete;
    WebViewBrowser& operator=(const WebViewBrowser&) = delete;

    // Whether the desktop has the web engine.
    static bool IsAvailable();

    void WriteDocument(const std::string& html) override;
    wxWindow& GetWindow() const override;
    void SetLinkHandler(LinkHandler handler) override { handler_ = std::move(handler); }
    void SetScriptsEnabled(bool on) override;
    void SetBaseFolder(const std::string& folder) override { baseFolder_ = folder; }
    void Blank() override;
    const std::string& GetDocument() const override { return document_; }
    void ScrollNextPageTo(PageScroll scroll) override { next_ = scroll; }
    PageScroll GetScroll() const override;

    wxWebView& GetView() const { return *view_; }
    // The page written last has loaded.
    bool IsShowingDocument() const;

private:
    void OnNavigating(wxWebViewEvent& event);
    void OnNewWindow(wxWebViewEvent& event);
    void OnLoaded(wxWebViewEvent& event);
    // A link the view was kept from: the handler's, or opened outside.
    void Follow(const std::string& url, PaneNavigation::Step step);
    // Whether the user's click on a link started it.
    bool IsClick(const wxWebViewEvent& event) const;
    std::string BaseUrl() const;

    wxWebView* view_;
    LinkHandler handler_;
    std::string baseFolder_;
    std::string document_;
    // The address of the page written last (the blank page's after Blank).
    std::string shown_;
    bool scripts_ = true;
    // The engine's switch for scripts of pages; without it the pages get a
    // policy that forbids them.
    bool engineSwitch_ = false;
    bool writing_ = false;
    // Where the page written next goes, and the page being written.
    PageScroll next_;
    PageScroll loading_;
};
