/*
 * Paints the panel in system colours and centres one label in it: two equal stretch spacers share
 * the spare height above and below, and the alignment flag centres it across.
 */
#include "shell/frame/PlaceholderPane.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

PlaceholderPane::PlaceholderPane(wxWindow* parent, const std::string& name)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME), name_(name)
{
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    auto* label = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(name));
    label->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddStretchSpacer();
    sizer->Add(label, 0, wxALIGN_CENTER);
    sizer->AddStretchSpacer();
    SetSizer(sizer);
}
