#pragma once
// The browser of a window's HTML pane: it shows the pages the program writes
// (Windows-1251, placeholders expanded) with relative references starting
// from a folder and runs their scripts or not. It never goes anywhere by
// itself: a link is first offered to the handler, and one the handler does
// not take opens in the user's web browser when the user clicked it (web
// addresses only). A page written with scripts off loads nothing from
// elsewhere. Over the desktop's web engine when there is one, else over the
// toolkit's simple HTML window. The window is the parent's child; this
// object must go before it.

#include <functional>
#include <memory>
#include <string>

#include "core/HtmlPane.h"
#include "views/logic/PageScroll.h"

class wxWindow;

class HtmlBrowser : public HtmlPane {
public:
    // True when the handler took the link (UTF-8), the program's own. Called
    // from inside the browser's own event: a handler that changes the page
    // must do it later.
    using LinkHandler = std::function<bool(const std::string& url)>;

    // Makes the browser of a window's pane as the child of the window.
    using Factory = std::function<std::unique_ptr<HtmlBrowser>(wxWindow* parent, int id)>;

    // The web engine unless it is missing or KADRUM_HTML_ENGINE is "html".
    static std::unique_ptr<HtmlBrowser> Create(wxWindow* parent, int id);

    virtual wxWindow& GetWindow() const = 0;
    virtual void SetLinkHandler(LinkHandler handler) = 0;
    // For the pages written from now on.
    virtual void SetScriptsEnabled(bool on) = 0;
    // UTF-8 path with its separator; empty: the root.
    virtual void SetBaseFolder(const std::string& folder) = 0;
    // An empty page.
    virtual void Blank() = 0;
    // The page written last, Windows-1251.
    virtual const std::string& GetDocument() const = 0;
    // The page written next is scrolled there once it shows.
    virtual void ScrollNextPageTo(PageScroll scroll) = 0;
    // Where the page shown is scrolled to; where it is to go while it loads.
    virtual PageScroll GetScroll() const = 0;
};
