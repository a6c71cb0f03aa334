/*
 * Wraps FilterListFields in a modal window: the constructor hands it the run, settings, folders
 * and editor once, and OK closes the window only if applying returns no refusal.
 */
#include "printing/windows/CKdPrintFilterDialog.h"

#include <wx/sizer.h>

#include "dialogs/CKdBannerCtrl.h"
#include "printing/windows/PrintDialogSupport.h"
#include "printing/windows/PrintingXrc.h"

CKdPrintFilterDialog::CKdPrintFilterDialog(ExportParams& params, kd::SettingsStore& settings, HtmlFolders folders,
                                           FilterEditor editor, wxWindow* parent)
    : CKdDialog(parent, &LoadPrintingXrc, "dlg_260", print_dialogs::kHelpTopic),
      fields_(*this, params, settings, std::move(folders), std::move(editor))
{
    Control(kBannerControl).ShowBanner(BannerText(print_texts::kFilterHeader));
    fields_.Show();
    // SetSizeHints fits the window to its contents, so the banner and the list are filled before
    // it, and centring comes last because it depends on the final size.
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
}

void CKdPrintFilterDialog::OnOK()
{
    if (const auto refusal = fields_.Apply(true)) {
        print_dialogs::ShowRefusal(*this, *refusal);
        return;
    }
    EndDialog(wxID_OK);
}

XrcLayout CKdPrintFilterDialog::LayoutLookups()
{
    XrcLayout layout {&LoadPrintingXrc, "dlg_260", "wxDialog", {kBannerControl}};
    for (const XrcLookup& lookup : FilterListFields::Lookups())
        layout.controls.push_back(lookup);
    return layout;
}
