#pragma once
// Page 294 of the cover wizard: the HTML file of the cover. Next makes the
// cover in memory and replaces the file only then; the record counts the
// cover as written only once the file is there, so a failure keeps the
// film list and an earlier file.

#include "printing/windows/CKdExportWizardPage.h"
#include "printing/windows/ExportWizardServices.h"

struct CoverParams;

class CKdCoverFileNamePage : public CKdExportOutputPage {
public:
    static constexpr int kId = 294;
    CKdCoverFileNamePage(CoverParams& params, const ExportWizardServices& services, ExportOutcome& outcome);

    void OnInitDialog() override;
    int OnWizardNext() override;

private:
    CoverParams& params_;
    const ExportWizardServices& services_;
    ExportOutcome& outcome_;
};
