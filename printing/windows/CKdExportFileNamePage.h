#pragma once
// Page 236 of the export wizard: the file the chosen template writes. Next
// makes the whole output in memory first and replaces the file only then,
// so a failure leaves an earlier file as it was; the last page says how it
// went.

#include "printing/windows/CKdExportWizardPage.h"
#include "printing/windows/ExportWizardServices.h"

struct ExportParams;

class CKdExportFileNamePage : public CKdExportOutputPage {
public:
    static constexpr int kId = 236;
    CKdExportFileNamePage(ExportParams& params, const ExportWizardServices& services, ExportOutcome& outcome);

    void OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardNext() override;

private:
    ExportParams& params_;
    const ExportWizardServices& services_;
    ExportOutcome& outcome_;
};
