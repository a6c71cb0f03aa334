/*
 * Lets the user pick the print template as the wizard's last step. The fields are created in
 * OnInitDialog, and the other handlers use them without a check, so it must run first. Back and
 * Finish share Store, which shows the refusal and keeps the page when the choice cannot be taken.
 */
#include "printing/windows/CKdExportTemplatePage2.h"

#include <wx/utils.h>

CKdExportTemplatePage2::CKdExportTemplatePage2(ExportParams& params, std::string folder)
    : CKdExportWizardPage(kId, {"Как должна выглядеть сформированная программа?",
                                "Выберите шаблон, который будет использоваться при формировании.", 51},
                          WizardButtons::kBack | WizardButtons::kFinish),
      params_(params), folder_(std::move(folder))
{
}

void CKdExportTemplatePage2::OnInitDialog() { fields_.emplace(*this, params_, folder_); }

bool CKdExportTemplatePage2::OnSetActive()
{
    CKdExportWizardPage::OnSetActive();
    wxBusyCursor busy;
    fields_->Show();
    return true;
}

bool CKdExportTemplatePage2::Store()
{
    if (const auto refusal = fields_->Apply()) {
        Refuse(*refusal);
        return false;
    }
    return true;
}

int CKdExportTemplatePage2::OnWizardBack() { return Store() ? 0 : -1; }

bool CKdExportTemplatePage2::OnWizardFinish() { return Store(); }
