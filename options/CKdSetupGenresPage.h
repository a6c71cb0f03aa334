#pragma once
// Page 250 of the setup wizard: the film genres of interest. Finish takes
// the checked ones, asks before more than three are kept, and writes the
// wizard's result (SetupWizardFlow::Finish).

#include <wx/checklst.h>

#include "options/CKdWizardPage.h"
#include "options/SetupChoiceList.h"
#include "options/SetupWizardServices.h"

struct SetupWizardContext;

class CKdSetupGenresPage : public CKdWizardPage {
public:
    static constexpr int kId = 250;
    static inline const XrcControl<wxCheckListBox> kList {"ID_1296"};

    CKdSetupGenresPage(SetupWizardContext& context, const SetupWizardServices& services);

    bool OnSetActive() override;
    bool OnWizardFinish() override;

private:
    SetupWizardContext& context_;
    const SetupWizardServices& services_;
    SetupChoiceList list_;
};
