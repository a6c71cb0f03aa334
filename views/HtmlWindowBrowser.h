#pragma once
// The HTML pane's browser when the desktop has no web engine: the toolkit's
// HTML window, which runs no scripts and draws a simple subset of HTML and
// loads only files of this machine. A click on a link goes to the handler
// or, for a web address it does not take, to the user's browser; the pane
// shows only the pages written into it.

#include "views/HtmlBrowser.h"

class wxHtmlWindow;

class HtmlWindowBrowser : public HtmlBrowser {
public:
    HtmlWindowBrowser(wxWindow* parent, int id);
    ~HtmlWindowBrowser() override = default;
    HtmlWindowBrowser(const HtmlWindowBrowser&) = delete;
    HtmlWindowBrowser& operator=(const HtmlWindowBrowser&) = delete;

    void WriteDocument(const std::string& html) override;
    wxWindow& GetWindow() const override;
    void SetLinkHandler(LinkHandler handler) override { handler_ = std::move(handler); }
    void SetScriptsEnabled(bool) override {}
    void SetBaseFolder(const std::string& folder) override { baseFolder_ = folder; }
    void Blank() override;
    const std::string& GetDocument() const override { return document_; }
    void ScrollNextPageTo(PageScroll scroll) override { next_ = scroll; }
    PageScroll GetScroll() const override;

private:
    class Window;

    Window* window_;
    LinkHandler handler_;
    std::string baseFolder_;
    std::string document_;
    PageScroll next_;
};
