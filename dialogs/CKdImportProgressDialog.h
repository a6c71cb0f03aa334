#pragma once
// Window 220, "Новые телевизионные программы и анонсы": the progress of the
// merge of delivered programmes, while the main window is shown.

#include "dialogs/CKdProgressDialog.h"

class CKdImportProgressDialog : public CKdProgressDialog {
public:
    explicit CKdImportProgressDialog(wxWindow* parent)
        : CKdProgressDialog(parent, "dlg_220",
                            BannerText("В базу поступают новые телепрограммы!",
                                       "Подождите завершения процесса загрузки данных..", 4, 42))
    {
    }

    static XrcLayout LayoutLookups() { return ProgressLookups("dlg_220"); }
};
