#pragma once
// Page 233 of the export wizard: the welcome and what the wizard makes.

#include "printing/windows/CKdExportWizardPage.h"

class CKdExportIntroPage : public CKdExportWizardPage {
public:
    static constexpr int kId = 233;
    CKdExportIntroPage();
};
