#pragma once
// One pane of the dossier: the page written for its tab, kept until the pane
// is marked dirty, and how the browser treats it. Every pane shares the
// view's one browser, which shows the current pane's page.

#include <string>

#include "core/HtmlPane.h"
#include "views/logic/PageScroll.h"

struct DossierPage : public HtmlPane {
    // Windows-1251 HTML, placeholders expanded; empty: a blank page.
    std::string html;
    // The folder relative references of the page start from (UTF-8 path,
    // with its separator): the design's for its pages, the cache folder for
    // exported reviews; empty for the root.
    std::string baseFolder;
    // Downloaded pages of review sites run no scripts.
    bool scripts = true;
    // The program's own pages (overview, encyclopedia) carry the links to
    // the encyclopedia lists.
    bool followsLinks = false;
    // The page must be written before it is shown.
    bool dirty = true;
    // Bumped on every write, so the window knows a page it shows changed.
    unsigned generation = 0;
    // Where the user left the page when its tab was left; a page written
    // anew starts at its top.
    PageScroll scroll;

    void WriteDocument(const std::string& text) override
    {
        html = text;
        ++generation;
        scroll = PageScroll();
    }
};
