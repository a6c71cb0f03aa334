#pragma once
// A browser pane of a dialog over wx's own HTML window: enough for the
// short description pages the dialogs show, without a web engine.

#include <string>

#include "core/HtmlPane.h"

class wxHtmlWindow;

class HtmlWindowPane : public HtmlPane {
public:
    // The window outlives the pane.
    explicit HtmlWindowPane(wxHtmlWindow& window) : window_(window) {}

    void WriteDocument(const std::string& html) override;

private:
    wxHtmlWindow& window_;
};
