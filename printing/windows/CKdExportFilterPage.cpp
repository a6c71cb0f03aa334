/*
 * Connects the export filter fields to the wizard's paging. The fields are built once the dialog
 * exists, refilled on each activation and applied when the page is left. Back only lowers a flag,
 * so it has to run before OnKillActive, which reads it.
 */
#include "printing/windows/CKdExportFilterPage.h"

#include "printing/ExportParams.h"
#include "printing/PrintTexts.h"

CKdExportFilterPage::CKdExportFilterPage(ExportParams& params, const ExportWizardServices& services)
    : CKdExportWizardPage(kId, print_texts::kFilterHeader,
                          WizardButtons::kBack | WizardButtons::kNext),
      params_(params), services_(services)
{
}

void CKdExportFilterPage::OnInitDialog()
{
    fields_.emplace(*this, params_, *services_.settings, services_.htmlFolders, services_.filterEditor);
}

bool CKdExportFilterPage::OnSetActive()
{
    CKdExportWizardPage::OnSetActive();
    fields_->Show();
    leaveCheck_ = true;
    return true;
}

int CKdExportFilterPage::OnWizardBack()
{
    leaveCheck_ = false;
    return 0;
}

bool CKdExportFilterPage::OnKillActive()
{
    const auto refusal = fields_->Apply(leaveCheck_);
    // The flag serves one leave only, so that a later Next checks again even when this Apply
    // refused.
    leaveCheck_ = true;
    if (refusal) {
        Refuse(*refusal);
        return false;
    }
    return true;
}

bool CKdExportFilterPage::OnQueryCancel()
{
    if (!CKdExportWizardPage::OnQueryCancel())
        return false;
    fields_->SaveAndDropFilter();
    return true;
}
