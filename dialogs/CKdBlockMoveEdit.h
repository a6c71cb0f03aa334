#pragma once
// The minutes box of the time-shift dialog: every key released in it brings
// the dialog's preview up to the minutes it holds. Layouts make it with the
// subclass attribute.

#include <wx/textctrl.h>

class CKdBlockMoveEdit : public wxTextCtrl {
public:
    CKdBlockMoveEdit();

private:
    void OnKeyUp(wxKeyEvent& event);

    wxDECLARE_DYNAMIC_CLASS(CKdBlockMoveEdit);
};
