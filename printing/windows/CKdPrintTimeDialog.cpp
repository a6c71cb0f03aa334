/*
 * Edits the parts of the day for the run: the same run and settings fill the fields at
 * construction and receive them on OK, and a refusal keeps the window open.
 */
#include "printing/windows/CKdPrintTimeDialog.h"

#include <wx/sizer.h>

#include "dialogs/CKdBannerCtrl.h"
#include "printing/windows/PrintDialogSupport.h"
#include "printing/windows/PrintingXrc.h"

// The base class is built first from dlg_285, which fields_ needs because its constructor at once
// binds handlers to the window's controls.
CKdPrintTimeDialog::CKdPrintTimeDialog(ExportParams& params, kd::SettingsStore& settings, wxWindow* parent)
    : CKdDialog(parent, &LoadPrintingXrc, "dlg_285", print_dialogs::kHelpTopic), params_(params), settings_(settings),
      fields_(*this)
{
    Control(kBannerControl).ShowBanner(BannerText(print_texts::kTimeHeader));
    fields_.Show(params_, settings_);
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
}

void CKdPrintTimeDialog::OnOK()
{
    if (const auto refusal = fields_.Apply(params_, settings_)) {
        print_dialogs::ShowRefusal(*this, *refusal);
        return;
    }
    EndDialog(wxID_OK);
}

XrcLayout CKdPrintTimeDialog::LayoutLookups()
{
    XrcLayout layout {&LoadPrintingXrc, "dlg_285", "wxDialog", {kBannerControl}};
    for (const XrcLookup& lookup : DayPartsFields::Lookups())
        layout.controls.push_back(lookup);
    return layout;
}
