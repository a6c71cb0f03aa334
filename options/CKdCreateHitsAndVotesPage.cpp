#include "options/CKdCreateHitsAndVotesPage.h"

CKdCreateHitsAndVotesPage::CKdCreateHitsAndVotesPage(CreateWizardContext& context, const NewDatabaseWizardServices& services)
    : CKdCreateCriteriaPage(kId, CriteriaCheckBoxes::Hits(), false, context, services)
{
}

bool CKdCreateHitsAndVotesPage::OnSetActive()
{
    // From now on the detailed pages own the preferences.
    context_.presetsApply = false;
    return CKdCreateCriteriaPage::OnSetActive();
}
