#pragma once
// Page 235 of the export wizard: the export template or JTV
// (ExportTemplateChoice) with its modes and a preview of the first
// programmes. Next goes to the file page for a template and to the folder
// page for JTV; the choice is taken on Next and on Back.

#include "printing/windows/CKdTemplateChoicePage.h"

struct ExportParams;

class CKdExportTemplatePage1 : public CKdTemplateChoicePage<ExportTemplateChoice> {
public:
    static constexpr int kId = 235;

    CKdExportTemplatePage1(ExportParams& params, const ExportWizardServices& services);

    int OnWizardNext() override;

private:
    ExportTemplateChoice MakeChoice() const override;
    std::optional<std::string> Preview(bool& plainText) override;
    std::optional<PrintChoiceRefusal> TakeChoice() override;

    ExportParams& params_;
};
