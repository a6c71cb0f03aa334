#pragma once
// A browser whose engine starts when asked to: the desktop's web engine
// takes a noticeable time to start (it runs helper processes), and the main
// window should not wait for it before it first shows. Until Start the pane
// is an empty panel that keeps what is written to it; Start makes the real
// browser inside that panel and hands it the page written last, with the
// settings it was written with, and the settings for the pages to come.

#include <memory>
#include <string>

#include "views/HtmlBrowser.h"

class wxPanel;

class DeferredBrowser : public HtmlBrowser {
public:
    DeferredBrowser(wxWindow* parent, int id, Factory factory);
    ~DeferredBrowser() override;
    DeferredBrowser(const DeferredBrowser&) = delete;
    DeferredBrowser& operator=(const DeferredBrowser&) = delete;

    // Makes the real browser; once only, later calls do nothing.
    void Start();
    // The real browser; null before Start.
    HtmlBrowser* Started() const { return started_.get(); }

    void WriteDocument(const std::string& html) override;
    wxWindow& GetWindow() const override;
    void SetLinkHandler(LinkHandler handler) override;
    void SetScriptsEnabled(bool on) override;
    void SetBaseFolder(const std::string& folder) override;
    void Blank() override;
    const std::string& GetDocument() const override;
    void ScrollNextPageTo(PageScroll scroll) override;
    PageScroll GetScroll() const override;

private:
    struct Settings {
        bool scripts = true;
        std::string baseFolder;
        PageScroll scroll;
    };

    wxPanel* panel_;
    Factory factory_;
    std::unique_ptr<HtmlBrowser> started_;
    LinkHandler handler_;
    // Kept until Start: the settings for the next page, the page written
    // last (none after Blank) and the settings it was written with.
    Settings next_;
    Settings written_;
    std::string document_;
};
