#pragma once
// The module update's page of a new program version: the version notes the
// update left in the cache folder ("versions.htm"), shown without scripts;
// showing the page records the version as announced, so that it is not
// announced again.

#include <wx/html/htmlwin.h>

#include "options/CKdWizardPage.h"
#include "options/UpdateWizardContext.h"
#include "options/UpdateWizardServices.h"

class CKdUpdateVersionPage : public CKdWizardPage {
public:
    static constexpr int kId = 221;
    static inline const XrcControl<wxHtmlWindow> kNotes {"ID_1133"};

    CKdUpdateVersionPage(UpdateWizardContext& context, const UpdateWizardServices& services);

    bool OnSetActive() override;

private:
    UpdateWizardContext& context_;
    const UpdateWizardServices& services_;
};
