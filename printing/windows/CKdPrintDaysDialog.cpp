/*
 * Loads the day fields from the run when the window is built and, on OK, has DaysFields write them
 * back, closing only once no refusal comes back.
 */
#include "printing/windows/CKdPrintDaysDialog.h"

#include <wx/sizer.h>

#include "core/TvDate.h"
#include "dialogs/CKdBannerCtrl.h"
#include "printing/windows/PrintDialogSupport.h"
#include "printing/windows/PrintingXrc.h"

CKdPrintDaysDialog::CKdPrintDaysDialog(ExportParams& params, wxWindow* parent)
    : CKdDialog(parent, &LoadPrintingXrc, "dlg_258", print_dialogs::kHelpTopic), params_(params), fields_(*this)
{
    Control(kBannerControl).ShowBanner(BannerText(print_texts::kDaysHeader));
    const std::time_t now = CurrentTime();
    // One clock reading serves as both today and now, so the two cannot straddle midnight; the
    // Sunday slack passed here is zero.
    fields_.Show(params_, now, now, 0);
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
}

void CKdPrintDaysDialog::OnOK()
{
    if (const auto refusal = fields_.Apply(params_)) {
        print_dialogs::ShowRefusal(*this, *refusal);
        return;
    }
    EndDialog(wxID_OK);
}

XrcLayout CKdPrintDaysDialog::LayoutLookups()
{
    XrcLayout layout {&LoadPrintingXrc, "dlg_258", "wxDialog", {kBannerControl}};
    for (const XrcLookup& lookup : DaysFields::Lookups())
        layout.controls.push_back(lookup);
    return layout;
}
