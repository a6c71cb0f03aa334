#pragma once
// Page 278 of the export wizard: the folder of the JTV files. Next writes
// them; the last page says which channels could not be written. Back goes
// to the template page.

#include "printing/windows/CKdExportWizardPage.h"
#include "printing/windows/ExportWizardServices.h"

struct ExportParams;

class CKdExportFilePathPage : public CKdExportOutputPage {
public:
    static constexpr int kId = 278;
    CKdExportFilePathPage(ExportParams& params, const ExportWizardServices& services, ExportOutcome& outcome);

    void OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;

private:
    ExportParams& params_;
    const ExportWizardServices& services_;
    ExportOutcome& outcome_;
};
