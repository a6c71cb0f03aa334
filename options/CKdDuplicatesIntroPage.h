#pragma once
// The repeat search's first page: where to search, the sample's channel or
// the whole database.

#include <wx/radiobut.h>

#include "options/CKdWizardPage.h"
#include "options/DuplicatesWizardContext.h"

class CKdDuplicatesIntroPage : public CKdWizardPage {
public:
    static constexpr int kId = 274;
    static inline const XrcControl<wxRadioButton> kSameChannel {"ID_1351"};
    static inline const XrcControl<wxRadioButton> kWholeDatabase {"ID_1352"};

    explicit CKdDuplicatesIntroPage(DuplicatesWizardContext& context);

    bool OnSetActive() override;
    bool OnKillActive() override;
    bool OnQueryCancel() override;

private:
    DuplicatesWizardContext& context_;
};
