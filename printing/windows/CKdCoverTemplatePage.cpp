/*
 * Chooses the cover template and the number of discs. The base page drives the template and mode
 * lists and calls back into the overrides here for the choice, the preview and the storing. The
 * number of discs stays in the spin control until TakeChoice applies it to the parameters.
 */
#include "printing/windows/CKdCoverTemplatePage.h"

#include <wx/utils.h>

#include "printing/CoverParams.h"

CKdCoverTemplatePage::CKdCoverTemplatePage(CoverParams& params, const ExportWizardServices& services)
    : CKdTemplateChoicePage(kId,
                            {"Как должна выглядеть сформированная обложка?",
                             "Выберите шаблон, который будет использоваться при формировании.", 49},
                            services, services.coversFolder),
      params_(params)
{
}

void CKdCoverTemplatePage::OnInitDialog()
{
    CKdTemplateChoicePage::OnInitDialog();
    Control(kDiscs).SetRange(CoverTemplateChoice::kMinDiscs, CoverTemplateChoice::kMaxDiscs);
    // The preview depends on the number of discs, so every change of it makes the preview again.
    Control(kDiscs).Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) {
        wxBusyCursor busy;
        MakePreview();
    });
}

bool CKdCoverTemplatePage::OnSetActive()
{
    // The preview the base makes reads the discs.
    Control(kDiscs).SetValue(params_.NumDiscs);
    // When the parameters do not allow another number, the control still shows it but greyed.
    Control(kDiscs).Enable(CoverTemplateChoice::CanChangeDiscs(params_));
    return CKdTemplateChoicePage::OnSetActive();
}

CoverTemplateChoice CKdCoverTemplatePage::MakeChoice() const { return CoverTemplateChoice(templateFolder_, params_); }

std::optional<std::string> CKdCoverTemplatePage::Preview(bool& plainText)
{
    plainText = false;
    // Uses the number on screen, not the stored one, so the preview can run ahead of the
    // parameters.
    return choice_->Preview(params_, Control(kDiscs).GetValue());
}

std::optional<PrintChoiceRefusal> CKdCoverTemplatePage::TakeChoice()
{
    return choice_->Apply(params_, Control(kDiscs).GetValue());
}

// 0 goes on to the next page in order; -1 stays here when the choice could not be stored.
int CKdCoverTemplatePage::OnWizardNext() { return Store() ? 0 : -1; }
