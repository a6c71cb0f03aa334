/*
 * Edits the parts of the day on a wizard page, filling the fields from the parameters and settings
 * on entry and applying them on leaving. Unlike the filter page it has no exemption for Back: a
 * refusal holds the page in both directions.
 */
#include "printing/windows/CKdExportTimePage.h"

#include "printing/ExportParams.h"
#include "printing/PrintTexts.h"

CKdExportTimePage::CKdExportTimePage(ExportParams& params, kd::SettingsStore& settings)
    : CKdExportWizardPage(kId, print_texts::kTimeHeader,
                          WizardButtons::kBack | WizardButtons::kNext),
      params_(params), settings_(settings)
{
}

void CKdExportTimePage::OnInitDialog() { fields_.emplace(*this); }

bool CKdExportTimePage::OnSetActive()
{
    CKdExportWizardPage::OnSetActive();
    fields_->Show(params_, settings_);
    return true;
}

bool CKdExportTimePage::OnKillActive()
{
    if (const auto refusal = fields_->Apply(params_, settings_)) {
        Refuse(*refusal);
        return false;
    }
    return true;
}
