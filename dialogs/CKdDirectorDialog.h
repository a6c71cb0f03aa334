#pragma once
// Window 256, "Режиссёр": one director's surname and first name in Russian
// and in the original spelling. At least one surname is needed.

#include <string>

#include <wx/textctrl.h>

#include "dialogs/logic/DirectorName.h"
#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"

class CKdDirectorDialog : public CKdDialog {
public:
    static inline const XrcControl<wxTextCtrl> kRussianSurname {"ID_1187"};
    static inline const XrcControl<wxTextCtrl> kRussianName {"ID_1188"};
    static inline const XrcControl<wxTextCtrl> kNativeSurname {"ID_1190"};
    static inline const XrcControl<wxTextCtrl> kNativeName {"ID_1189"};

    // The director as the dossier lists one (Windows-1251), empty for a new one.
    CKdDirectorDialog(const std::string& text, wxWindow* parent);

    // After OK: "Фамилия, Имя /Surname, Name/".
    std::string GetDirectorText() const { return name_.Text(); }

    static XrcLayout LayoutLookups();

private:
    void OnOK() override;

    DirectorName name_;
};
