#pragma once
// The preview of the export and cover template pages: plain text in the
// read-only edit, HTML in the browser pane at the same place, or the text
// that no preview can be made.

#include <optional>
#include <string>

#include <wx/html/htmlwin.h>
#include <wx/textctrl.h>

#include "core/HtmlDocument.h"
#include "printing/windows/HtmlWindowPane.h"
#include "ui/XrcLayout.h"

class TemplatePreview {
public:
    static inline const XrcControl<wxTextCtrl> kText {"ID_1177"};
    static inline const XrcControl<wxHtmlWindow> kBrowser {"ID_1133"};

    TemplatePreview(wxWindow& host, HtmlFolders folders);

    // Nothing: "Предварительный просмотр невозможен!". Texts are
    // Windows-1251.
    void Show(const std::optional<std::string>& output, bool plainText);
    // Whether the browser or the edit shows the preview now.
    bool ShowsHtml() const;

private:
    wxWindow& host_;
    const HtmlFolders folders_;
    HtmlWindowPane pane_;
};
