/*
 * Reports key releases to the enclosing time-shift dialog; under another kind of window it acts as
 * a plain text box.
 */
#include "dialogs/CKdBlockMoveEdit.h"

#include "dialogs/CKdTopicMoveDialog.h"

wxIMPLEMENT_DYNAMIC_CLASS(CKdBlockMoveEdit, wxTextCtrl);

CKdBlockMoveEdit::CKdBlockMoveEdit() { Bind(wxEVT_KEY_UP, &CKdBlockMoveEdit::OnKeyUp, this); }

void CKdBlockMoveEdit::OnKeyUp(wxKeyEvent& event)
{
    if (auto* dialog = dynamic_cast<CKdTopicMoveDialog*>(wxGetTopLevelParent(this)))
        dialog->OnShiftKeyUp();
    event.Skip();
}
