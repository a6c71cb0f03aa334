/*
 * Supplies the cultures table to the shared criteria page, with its select buttons bound.
 */
#include "options/CKdCreateCulturesPage.h"

CKdCreateCulturesPage::CKdCreateCulturesPage(CreateWizardContext& context, const NewDatabaseWizardServices& services)
    : CKdCreateCriteriaPage(kId, CriteriaCheckBoxes::Cultures(), true, context, services)
{
}
