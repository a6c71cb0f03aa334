#pragma once
// Window 224, "Режиссёр": a favourite director's surname and first name.
// The entry is set only when the user confirms a name with a surname; a
// caller that may still refuse the name hands in a copy.

#include <wx/textctrl.h>

#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"

class CKdAusDirector;

class CKdAusDirectorDialog : public CKdDialog {
public:
    static inline const XrcControl<wxTextCtrl> kSurname {"ID_1187"};
    static inline const XrcControl<wxTextCtrl> kFirstName {"ID_1188"};

    CKdAusDirectorDialog(CKdAusDirector& entry, wxWindow* parent);

    static XrcLayout LayoutLookups();

private:
    void OnOK() override;

    CKdAusDirector& entry_;
};
