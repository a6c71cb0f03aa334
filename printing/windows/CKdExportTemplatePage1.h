#pragma once
// Page 235 of the export wizard: the export template or JTV
// (ExportTemplateChoice) with its modes and a preview of the first
// programmes. Next goes to the file page for a template and to the folder
// page for JTV; the choice is taken on Next and on Back.

#include <optional>

#include <wx/choice.h>

#include "printing/ExportTemplateChoice.h"
#include "printing/windows/CKdExportWizardPage.h"
#include "printing/windows/ExportWizardServices.h"
#include "printing/windows/TemplatePreview.h"

struct ExportParams;

class CKdExportTemplatePage1 : public CKdExportWizardPage {
public:
    static constexpr int kId = 235;
    static inline const XrcControl<wxChoice> kTemplates {"ID_1205"};
    static inline const XrcControl<wxChoice> kModes {"ID_1295"};

    CKdExportTemplatePage1(ExportParams& params, const ExportWizardServices& services);

    void OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;

    const TemplatePreview& GetPreview() const { return *preview_; }

private:
    void ShowModes();
    void MakePreview();
    bool Store();

    ExportParams& params_;
    const ExportWizardServices& services_;
    std::optional<ExportTemplateChoice> choice_;
    std::optional<TemplatePreview> preview_;
};
