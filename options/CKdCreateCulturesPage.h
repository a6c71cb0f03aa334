#pragma once
// Page 248 of the new-database wizard: the region permissions (bits 9 to 16).

#include "options/CKdCreateCriteriaPage.h"

class CKdCreateCulturesPage : public CKdCreateCriteriaPage {
public:
    static constexpr int kId = 248;

    CKdCreateCulturesPage(CreateWizardContext& context, const NewDatabaseWizardServices& services);
};
