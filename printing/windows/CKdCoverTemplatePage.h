#pragma once
// Page 293 of the cover wizard: the cover template with its modes and the
// number of discs (CoverTemplateChoice) and a preview of the first disc.
// The choice is taken on Next and on Back.

#include <optional>

#include <wx/choice.h>
#include <wx/spinctrl.h>

#include "printing/CoverTemplateChoice.h"
#include "printing/windows/CKdExportWizardPage.h"
#include "printing/windows/ExportWizardServices.h"
#include "printing/windows/TemplatePreview.h"

struct CoverParams;

class CKdCoverTemplatePage : public CKdExportWizardPage {
public:
    static constexpr int kId = 293;
    static inline const XrcControl<wxChoice> kTemplates {"ID_1205"};
    static inline const XrcControl<wxChoice> kModes {"ID_1295"};
    static inline const XrcControl<wxSpinCtrl> kDiscs {"ID_1503"};

    CKdCoverTemplatePage(CoverParams& params, const ExportWizardServices& services);

    void OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;

    const TemplatePreview& GetPreview() const { return *preview_; }

private:
    void ShowModes();
    void MakePreview();
    bool Store();

    CoverParams& params_;
    const ExportWizardServices& services_;
    std::optional<CoverTemplateChoice> choice_;
    std::optional<TemplatePreview> preview_;
};
