#pragma once
// Window 281, "Проверка программы телепередач": applying the start-time
// corrections a download delivered.

#include "dialogs/CKdProgressDialog.h"
#include "dialogs/DialogTexts.h"

class CKdCheckProgressDialog : public CKdProgressDialog {
public:
    explicit CKdCheckProgressDialog(wxWindow* parent)
        : CKdProgressDialog(parent, "dlg_281",
                            BannerText(dialog_texts::kCheckTitle, dialog_texts::kWaitForCheck, 4, 50))
    {
    }

    static XrcLayout LayoutLookups() { return ProgressLookups("dlg_281"); }
};
