#pragma once
// The HTML pane's browser over the desktop's web view. A page is set with a
// file:// base, so that its local pictures and style sheets load; a link the
// handler claims is vetoed in the navigating event. Scripts of pages written
// with scripts off do not run; the engine's limits on file access stay as
// they are.

#include "views/HtmlBrowser.h"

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
    void OnLoaded(wxWebViewEvent& event);
    std::string BaseUrl() const;

    wxWebView* view_;
    LinkHandler handler_;
    std::string baseFolder_;
    std::string document_;
    bool scripts_ = true;
    // The engine's switch for scripts of pages; without it the pages get a
    // policy that forbids them.
    bool engineSwitch_ = false;
    bool writing_ = false;
    // Where the page written next goes, and the page being written.
    PageScroll next_;
    PageScroll loading_;
};
