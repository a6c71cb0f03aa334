#pragma once
// Window 255, "Уточнение времени начала передач": the rebuild after changed
// channel time shifts.

#include "dialogs/CKdProgressDialog.h"
#include "dialogs/DialogTexts.h"

class CKdStartTimeProgressDialog : public CKdProgressDialog {
public:
    explicit CKdStartTimeProgressDialog(wxWindow* parent)
        : CKdProgressDialog(parent, "dlg_255",
                            BannerText(dialog_texts::kStartTimeTitle, dialog_texts::kWaitForUpdate, 4, 52))
    {
    }

    static XrcLayout LayoutLookups() { return ProgressLookups("dlg_255"); }
};
