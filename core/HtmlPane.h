#pragma once
// Where the program shows HTML: a browser pane of a window. The window layer
// implements it over its web view; jobs never see one.

#include <string>

class HtmlPane {
public:
    virtual ~HtmlPane() = default;

    // Replaces the pane's document by the page: Windows-1251 HTML, its
    // placeholders already expanded. A pane without a document drops it.
    virtual void WriteDocument(const std::string& html) = 0;
};
