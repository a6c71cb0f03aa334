/*
 * Shows a template's output in one of two controls that share a place and hides the other.
 */
#include "printing/windows/TemplatePreview.h"

#include "printing/PrintTexts.h"
#include "ui/WxText.h"

TemplatePreview::TemplatePreview(wxWindow& host, HtmlFolders folders, const std::string& templateFolder)
    : host_(host), folders_(std::move(folders)), pane_(host, kBrowser)
{
    pane_.SetBaseFolder(templateFolder);
}

void TemplatePreview::Show(const std::optional<std::string>& output, bool plainText)
{
    // A missing output counts as not HTML, so the no-preview text lands in the edit whatever
    // plainText says.
    const bool html = output && !plainText;
    wxTextCtrl& text = kText.In(host_);
    if (!output)
        text.ChangeValue(wxString::FromUTF8(print_texts::kNoPreview));
    else if (plainText)
        text.ChangeValue(ToWx(*output));
    if (html)
        WriteHtmlDocument(pane_, *output, folders_);
    text.Show(!html);
    pane_.GetPlace().Show(html);
    host_.Layout();
}

bool TemplatePreview::ShowsHtml() const { return pane_.GetPlace().IsShown(); }
