#pragma once
// Window 231, "Автоматическое определение статуса передач": the automatic
// rating of selected rows and the auto-selection pass, with the count of the
// programmes chosen so far beside the state line.

#include <wx/stattext.h>

#include "dialogs/CKdProgressDialog.h"

class CKdAutoStatusProgressDialog : public CKdProgressDialog {
public:
    static inline const XrcControl<wxStaticText> kCounter {"ID_1209"};

    explicit CKdAutoStatusProgressDialog(wxWindow* parent);

    // "Отобрано: N"; the owner sets 0 right after creating the window. The
    // text shows with the next step of the bar.
    void SetSelected(long count);
    void SetCount(long count) override { SetSelected(count); }

    static XrcLayout LayoutLookups();
};
