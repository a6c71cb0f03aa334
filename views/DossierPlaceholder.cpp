/*
 * Shows an overview as a title over its lines, rewrapped whenever the overview or the panel's
 * width changes. SetOverview and the size handler both end in Wrap, which rebuilds the labels from
 * overview_.
 */
#include "views/DossierPlaceholder.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ui/WxText.h"

namespace {

constexpr int kMargin = 10;

} // namespace

DossierPlaceholder::DossierPlaceholder(wxWindow* parent, wxWindowID id) : wxPanel(parent, id)
{
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    title_ = new wxStaticText(this, wxID_ANY, wxString());
    // As large as the pages' texts.
    title_->SetFont(title_->GetFont().Bold().Larger().Larger());
    title_->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    lines_ = new wxStaticText(this, wxID_ANY, wxString());
    lines_->SetFont(lines_->GetFont().Larger());
    lines_->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(title_, 0, wxLEFT | wxRIGHT | wxTOP, kMargin);
    sizer->Add(lines_, 0, wxALL, kMargin);
    SetSizer(sizer);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        // Wrapping is put off until the size event has been handled, and skipped if the width is
        // the one last wrapped to.
        if (event.GetSize().GetWidth() != wrappedWidth_)
            CallAfter([this] { Wrap(); });
    });
}

void DossierPlaceholder::SetOverview(const DossierOverview& overview)
{
    if (overview == overview_)
        return;
    overview_ = overview;
    wrappedWidth_ = 0;
    Wrap();
}

void DossierPlaceholder::Wrap()
{
    const int width = GetClientSize().GetWidth();
    wrappedWidth_ = width;
    wxString text;
    for (const std::string& line : overview_.lines)
        text += (text.empty() ? wxString() : wxString("\n\n")) + ToWx(line);
    // wxStaticText::Wrap puts line breaks into the label itself, so the full text is set again
    // first; otherwise old breaks would remain in a wider pane.
    title_->SetLabel(ToWx(overview_.title));
    lines_->SetLabel(text);
    // A width of 300 wraps at 280; at 20 or less nothing remains between the margins.
    if (width > 2 * kMargin) {
        title_->Wrap(width - 2 * kMargin);
        lines_->Wrap(width - 2 * kMargin);
    }
    Layout();
    Refresh();
}
