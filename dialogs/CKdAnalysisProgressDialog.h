#pragma once
// Window 239, "Предварительный анализ отобранных фильмов": marking selected
// rows as not to be missed.

#include "dialogs/CKdProgressDialog.h"
#include "dialogs/DialogTexts.h"

class CKdAnalysisProgressDialog : public CKdProgressDialog {
public:
    explicit CKdAnalysisProgressDialog(wxWindow* parent)
        : CKdProgressDialog(parent, "dlg_239",
                            BannerText(dialog_texts::kAnalysisTitle, dialog_texts::kWaitForAnalysis, 4, 38))
    {
    }

    static XrcLayout LayoutLookups() { return ProgressLookups("dlg_239"); }
};
