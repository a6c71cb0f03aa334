/*
 * Loads a layout into the dialog under construction and routes its buttons and F1 to the help and
 * to OnOK.
 */
#include "ui/CKdDialog.h"

#include <stdexcept>
#include <utility>

#include <wx/button.h>
#include <wx/xrc/xmlres.h>

#include "ui/DialogHelp.h"

CKdDialog::CKdDialog(wxWindow* parent, XrcResources::LoadFunction set, const char* resource, std::string helpTopic)
    : helpTopic_(std::move(helpTopic))
{
    // Comes first, because LoadDialog needs the set's layouts.
    XrcResources::Require(set);
    if (!wxXmlResource::Get()->LoadDialog(this, parent, resource))
        throw std::logic_error(std::string("no dialog layout ") + resource);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowHelp(); }, wxID_HELP);
    // Calls the virtual method when clicked, so a derived class's OnOK runs.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_F1 && event.GetModifiers() == wxMOD_NONE)
            ShowHelp();
        else
            event.Skip();
    });
}

void CKdDialog::ShowHelp() const { ShowDialogHelp(helpTopic_); }

void CKdDialog::OnOK()
{
    // A false from either step keeps the dialog open.
    if (Validate() && TransferDataFromWindow())
        EndDialog(wxID_OK);
}
