/*
 * Shows the print templates through PrintTemplateFields, which is given the run and folder at
 * construction, and on OK either reports its refusal and stays open or ends the dialog with
 * wxID_OK.
 */
#include "printing/windows/CKdPrintTemplateDialog.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/CKdBannerCtrl.h"
#include "printing/windows/PrintDialogSupport.h"
#include "printing/windows/PrintingXrc.h"

CKdPrintTemplateDialog::CKdPrintTemplateDialog(ExportParams& params, const std::string& folder, wxWindow* parent)
    : CKdDialog(parent, &LoadPrintingXrc, "dlg_259", print_dialogs::kHelpTopic), fields_(*this, params, folder)
{
    Control(kBannerControl).ShowBanner(BannerText("Как должна выглядеть сформированная программа?",
                                                  "Выберите шаблон, который будет использоваться при печати.", 4, 51));
    fields_.Show();
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
}

void CKdPrintTemplateDialog::OnOK()
{
    if (const auto refusal = fields_.Apply()) {
        print_dialogs::ShowRefusal(*this, *refusal);
        return;
    }
    EndDialog(wxID_OK);
}

XrcLayout CKdPrintTemplateDialog::LayoutLookups()
{
    // ID_1521 and the banner are named here, while the rest comes from PrintTemplateFields, so a
    // control added to its lookups is covered without a change in this dialog.
    XrcLayout layout {&LoadPrintingXrc, "dlg_259", "wxDialog", {kBannerControl, XrcControl<wxStaticText>("ID_1521")}};
    for (const XrcLookup& lookup : PrintTemplateFields::Lookups())
        layout.controls.push_back(lookup);
    return layout;
}
