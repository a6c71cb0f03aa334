/*
 * Builds a message window from the layout computed for a style: an optional icon beside the
 * wrapped text, with a centred row of buttons below. Buttons, close box and Escape all lead to
 * Finish, which is the one place that ends the dialog. The end code is raw; turning it into an
 * answer is left to the layout's Result.
 */
#include "shell/windows/MessageDialogBase.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "ui/WxText.h"

namespace {

wxArtID ArtOf(MessageBoxLayout::Icon icon)
{
    switch (icon) {
    case MessageBoxLayout::Icon::Stop: return wxART_ERROR;
    case MessageBoxLayout::Icon::Question: return wxART_QUESTION;
    case MessageBoxLayout::Icon::Exclamation: return wxART_WARNING;
    case MessageBoxLayout::Icon::Information: return wxART_INFORMATION;
    case MessageBoxLayout::Icon::None: break;
    }
    return {};
}

} // namespace

MessageDialogBase::MessageDialogBase(wxWindow* parent, const std::string& text, unsigned style)
    : wxDialog(parent, wxID_ANY, "Kadrum", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      layout_(style)
{
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    // Control id 0 means no icon, and the text then takes the whole row.
    if (const int iconControl = layout_.GetIconControl(); iconControl != 0) {
        const wxBitmap icon = wxArtProvider::GetBitmap(ArtOf(layout_.GetIcon()), wxART_MESSAGE_BOX);
        body->Add(new wxStaticBitmap(this, iconControl, icon), 0, wxALL, 10);
    }
    auto* message = new wxStaticText(this, kTextControl, ToWx(text));
    // Only the width counts: 227 dialog units, converted to pixels by the dialog's font. Longer
    // text makes the window taller.
    message->Wrap(ConvertDialogToPixels(wxSize(227, 34)).GetWidth());
    body->Add(message, 1, wxALL | wxEXPAND, 10);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (const MessageBoxLayout::Button& entry : layout_.GetButtons()) {
        auto* button = new wxButton(this, entry.id, ToWx(entry.caption));
        // The event is not skipped, so wxDialog's own handling of standard button ids does not run
        // as well.
        button->Bind(wxEVT_BUTTON, [this, id = entry.id](wxCommandEvent&) { Finish(id); });
        if (entry.isDefault) {
            button->SetDefault();
            button->SetFocus();
        }
        buttons->Add(button, 0, wxALL, 5);
    }

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 5);
    SetSizerAndFit(top);

    // The close box and Escape answer as MessageBoxLayout says, whatever
    // buttons there are.
    SetEscapeId(wxID_NONE);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Finish(MessageBoxLayout::kEndClosed); });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            Finish(MessageBoxLayout::kEndClosed);
        else
            event.Skip();
    });
    CentreOnParent();
}

void MessageDialogBase::Finish(int endCode)
{
    // EndModal is valid only while the modal loop runs; a modeless dialog just keeps the code and
    // hides.
    if (IsModal()) {
        EndModal(endCode);
    } else {
        SetReturnCode(endCode);
        Hide();
    }
}
