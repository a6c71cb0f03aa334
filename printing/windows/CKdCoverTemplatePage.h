#pragma once
// Page 293 of the cover wizard: the cover template with its modes and the
// number of discs (CoverTemplateChoice) and a preview of the first disc.
// The choice is taken on Next and on Back.

#include <wx/spinctrl.h>

#include "printing/windows/CKdTemplateChoicePage.h"

struct CoverParams;

class CKdCoverTemplatePage : public CKdTemplateChoicePage<CoverTemplateChoice> {
public:
    static constexpr int kId = 293;
    static inline const XrcControl<wxSpinCtrl> kDiscs {"ID_1503"};

    CKdCoverTemplatePage(CoverParams& params, const ExportWizardServices& services);

    void OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardNext() override;

private:
    CoverTemplateChoice MakeChoice() const override;
    std::optional<std::string> Preview(bool& plainText) override;
    std::optional<PrintChoiceRefusal> TakeChoice() override;

    CoverParams& params_;
};
