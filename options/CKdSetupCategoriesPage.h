#pragma once
// Page 252 of the setup wizard: the programme categories of interest. The
// list is filled on the first visit; leaving takes the checked ones and asks
// before more than five are kept.

#include <wx/checklst.h>

#include "options/CKdWizardPage.h"
#include "options/SetupChoiceList.h"

struct SetupWizardContext;

class CKdSetupCategoriesPage : public CKdWizardPage {
public:
    static constexpr int kId = 252;
    static inline const XrcControl<wxCheckListBox> kList {"ID_1022"};

    explicit CKdSetupCategoriesPage(SetupWizardContext& context);

    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    SetupWizardContext& context_;
    SetupChoiceList list_;
};
