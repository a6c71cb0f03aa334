/*
 * Offers the presets as check boxes, filled from the context on each visit and handed to
 * AutoSelectPresets on leaving.
 */
#include "options/CKdCreateBriefPage.h"

#include "options/logic/AutoSelectPresets.h"

CKdCreateBriefPage::CKdCreateBriefPage(CreateWizardContext& context, const NewDatabaseWizardServices& services)
    : CKdCreateWizardPage(kId, kPreferencesHeader, context, services)
{
}

void CKdCreateBriefPage::OnInitDialog()
{
    Control(kDetailed).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // Cleared before Next is pressed, so that leaving the page already sees the detailed form.
        context_.briefMode = false;
        PressButton(PageSheet::Button::Next);
    });
}

bool CKdCreateBriefPage::OnSetActive()
{
    // Each visit turns the brief form on again, also after a return from the detailed pages.
    context_.briefMode = true;
    CKdCreateWizardPage::OnSetActive();
    for (std::size_t i = 0; i < kPresets.size(); ++i)
        Control(kPresets[i]).SetValue(context_.presets[i]);
    return true;
}

bool CKdCreateBriefPage::OnKillActive()
{
    std::array<bool, 4> boxes {};
    for (std::size_t i = 0; i < kPresets.size(); ++i)
        boxes[i] = Control(kPresets[i]).GetValue();
    AutoSelectPresets::Leave(context_, boxes);
    return true;
}
