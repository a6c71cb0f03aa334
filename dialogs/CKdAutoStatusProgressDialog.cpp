/*
 * Adds a text counter to the shared progress window; each update formats the whole text anew from
 * the number given.
 */
#include "dialogs/CKdAutoStatusProgressDialog.h"

#include "dialogs/DialogTexts.h"

CKdAutoStatusProgressDialog::CKdAutoStatusProgressDialog(wxWindow* parent)
    : CKdProgressDialog(parent, "dlg_231",
                        BannerText(dialog_texts::kAutoStatusTitle, dialog_texts::kWaitForAnalysis, 4, 42))
{
    // Empty until the owner sets the first count.
    Control(kCounter).SetLabel(wxString());
}

// Takes the running total, not an increment; calls to SetCount through the base class end up here
// too.
void CKdAutoStatusProgressDialog::SetSelected(long count)
{
    Control(kCounter).SetLabel(wxString::Format(wxString::FromUTF8(dialog_texts::kSelectedCount), count));
}

XrcLayout CKdAutoStatusProgressDialog::LayoutLookups()
{
    XrcLayout layout = ProgressLookups("dlg_231");
    layout.controls.push_back(kCounter);
    return layout;
}
