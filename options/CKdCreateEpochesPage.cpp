/*
 * Supplies the epochs table to the shared criteria page, select buttons included.
 */
#include "options/CKdCreateEpochesPage.h"

CKdCreateEpochesPage::CKdCreateEpochesPage(CreateWizardContext& context, const NewDatabaseWizardServices& services)
    : CKdCreateCriteriaPage(kId, CriteriaCheckBoxes::Epochs(), true, context, services)
{
}
