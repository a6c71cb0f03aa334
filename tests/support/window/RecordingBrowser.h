#pragma once
// A browser for window tests that need no web engine: an empty child window
// that keeps what is written into it and how, and lets a test click a link
// as the page would.

#include <memory>
#include <string>
#include <vector>

#include <wx/panel.h>

#include "views/HtmlBrowser.h"

namespace kd::test {

class RecordingBrowser : public HtmlBrowser {
public:
    RecordingBrowser(wxWindow* parent, int id) : window_(new wxPanel(parent, id)) {}

    static HtmlBrowser::Factory Into(RecordingBrowser*& made)
    {
        return [&made](wxWindow* parent, int id) {
            auto browser = std::make_unique<RecordingBrowser>(parent, id);
            made = browser.get();
            return std::unique_ptr<HtmlBrowser>(std::move(browser));
        };
    }

    void WriteDocument(const std::string& html) override
    {
        document_ = html;
        writes.push_back({html, scripts, baseFolder, scroll});
    }
    wxWindow& GetWindow() const override { return *window_; }
    void SetLinkHandler(LinkHandler handler) override { handler_ = std::move(handler); }
    void SetScriptsEnabled(bool on) override { scripts = on; }
    void SetBaseFolder(const std::string& folder) override { baseFolder = folder; }
    void Blank() override
    {
        document_.clear();
        ++blanks;
    }
    const std::string& GetDocument() const override { return document_; }
    void ScrollNextPageTo(PageScroll to) override { scroll = to; }
    PageScroll GetScroll() const override { return scroll; }

    // A click on a link of the page; true when the browser stayed.
    bool Click(const std::string& url) { return handler_ && handler_(url); }

    struct Write {
        std::string html;
        bool scripts;
        std::string baseFolder;
        PageScroll scroll; // asked for the page before it was written
    };
    std::vector<Write> writes;
    bool scripts = true;
    std::string baseFolder;
    int blanks = 0;
    // Where the page is scrolled to; a test scrolls it by setting it.
    PageScroll scroll;

private:
    wxPanel* window_;
    LinkHandler handler_;
    std::string document_;
};

} // namespace kd::test
