#pragma once
// Page 261 of the print wizard: the print template with its modes, page
// formats and grouping (PrintTemplateFields). Finish takes the choice and
// ends the wizard only when there is one; Back takes it as well.

#include <optional>
#include <string>

#include "printing/windows/CKdExportWizardPage.h"
#include "printing/windows/PrintTemplateFields.h"

struct ExportParams;

class CKdExportTemplatePage2 : public CKdExportWizardPage {
public:
    static constexpr int kId = 261;
    CKdExportTemplatePage2(ExportParams& params, std::string folder);

    void OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardBack() override;
    bool OnWizardFinish() override;

private:
    bool Store();

    ExportParams& params_;
    const std::string folder_;
    std::optional<PrintTemplateFields> fields_;
};
