#pragma once
// Window 262, "Подготовка программы для печати": collecting and laying out
// the print data.

#include "dialogs/CKdProgressDialog.h"
#include "dialogs/DialogTexts.h"

class CKdPrintProgressDialog : public CKdProgressDialog {
public:
    explicit CKdPrintProgressDialog(wxWindow* parent)
        : CKdProgressDialog(parent, "dlg_262",
                            BannerText(dialog_texts::kPrintTitle, dialog_texts::kWaitForPrint, 4, 39))
    {
    }

    static XrcLayout LayoutLookups() { return ProgressLookups("dlg_262"); }
};
