#pragma once
// Page 247 of the new-database wizard: the silent, black-and-white and
// year-band permissions (bits 2 to 8).

#include "options/CKdCreateCriteriaPage.h"

class CKdCreateEpochesPage : public CKdCreateCriteriaPage {
public:
    static constexpr int kId = 247;

    CKdCreateEpochesPage(CreateWizardContext& context, const NewDatabaseWizardServices& services);
};
