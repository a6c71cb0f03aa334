#pragma once
// The banner control (1143) at the top of alert and progress windows and of
// every wizard page: a read-only multi-line text showing a BannerText with
// its bold range. It only shows: it takes no focus, so no caret blinks in
// it, and it stays enabled, since a disabled text is drawn greyed here.
// Layouts make it with the subclass attribute.

#include <wx/textctrl.h>

#include "dialogs/logic/BannerText.h"
#include "ui/XrcControl.h"

class CKdBannerCtrl : public wxTextCtrl {
public:
    // Replaces the whole text, sets the bold range and leaves nothing
    // selected.
    void ShowBanner(const BannerText& banner);

    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

private:
    wxDECLARE_DYNAMIC_CLASS(CKdBannerCtrl);
};

inline const XrcControl<CKdBannerCtrl> kBannerControl {"ID_1143"};
