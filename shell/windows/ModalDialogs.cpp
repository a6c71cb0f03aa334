/*
 * Finds modal dialogs in wx's list of top-level windows and unwinds their nested loops one at a
 * time.
 */
#include "shell/windows/ModalDialogs.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>

wxDialog* ModalDialogs::Innermost()
{
    // wx appends windows as they are created, so the backward walk meets the newest modal dialog
    // first.
    for (auto window = wxTopLevelWindows.rbegin(); window != wxTopLevelWindows.rend(); ++window) {
        auto* dialog = dynamic_cast<wxDialog*>(*window);
        if (dialog != nullptr && dialog->IsModal())
            return dialog;
    }
    return nullptr;
}

void ModalDialogs::CancelAll()
{
    wxDialog* const innermost = Innermost();
    if (innermost == nullptr)
        return;
    innermost->EndModal(wxID_CANCEL);
    // The next one once this one's loop has handed back to it.
    wxTheApp->CallAfter([] { CancelAll(); });
}
