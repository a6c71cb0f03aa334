#pragma once
// The module update's first page: why the modules are to be updated.

#include "options/CKdWizardPage.h"

class CKdUpdateIntroPage : public CKdWizardPage {
public:
    static constexpr int kId = 211;

    CKdUpdateIntroPage();
};
