#pragma once
// Page 213 of the new-database wizard: the last page; Finish sets the
// prepared database up from the choices (NewDatabaseFinish).

#include "options/CKdCreateWizardPage.h"

class CKdCreateOutroPage : public CKdCreateWizardPage {
public:
    static constexpr int kId = 213;

    CKdCreateOutroPage(CreateWizardContext& context, const NewDatabaseWizardServices& services);

    bool OnWizardFinish() override;
};
