#pragma once
// The preview of the export and cover template pages: plain text in the
// read-only edit, HTML in the browser pane at the same place (styles and
// pictures as a browser shows them, the template's folder the base of its
// addresses), or the text that no preview can be made.

#include <optional>
#include <string>

#include <wx/textctrl.h>

#include "core/HtmlDocument.h"
#include "dialogs/WebViewPane.h"
#include "ui/XrcLayout.h"

class TemplatePreview {
public:
    static inline const XrcControl<wxTextCtrl> kText {"ID_1177"};
    // The place of the browser pane.
    static constexpr const char* kBrowser = "ID_1133";

    // The template folder is Windows-1251, ending in a separator.
    TemplatePreview(wxWindow& host, HtmlFolders folders, const std::string& templateFolder);

    // Nothing: "Предварительный просмотр невозможен!". Texts are
    // Windows-1251.
    void Show(const std::optional<std::string>& output, bool plainText);
    // Whether the browser or the edit shows the preview now.
    bool ShowsHtml() const;
    const WebViewPane& GetBrowser() const { return pane_; }

private:
    wxWindow& host_;
    const HtmlFolders folders_;
    WebViewPane pane_;
};
