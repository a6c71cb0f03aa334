#pragma once
// Page 212 of the setup wizard: the welcome.

#include "options/CKdWizardPage.h"

class CKdSetupIntroPage : public CKdWizardPage {
public:
    static constexpr int kId = 212;
    CKdSetupIntroPage();
};
