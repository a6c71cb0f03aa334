#pragma once
// The base of the new-database wizard's pages: a wizard page of this
// folder's layouts with the wizard's banner (the file, channels and last
// pages have their own), its button set from the wizard's flow and the
// context of the run. Pages that leave the buttons as they were only show
// their banner.

#include "options/CKdWizardPage.h"
#include "options/NewDatabaseWizardServices.h"
#include "options/logic/CreateWizardContext.h"

class CKdCreateWizardPage : public CKdWizardPage {
public:
    // The banner of the preference pages.
    static constexpr Header kPreferencesHeader {"Определите типы фильмов, которые могли бы Вас заинтересовать.",
                                                "Какие фильмы Вы хотели бы автоматически отмечать?", 67};

    bool OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;

protected:
    CKdCreateWizardPage(int pageId, Header header, CreateWizardContext& context,
                        const NewDatabaseWizardServices& services);

    CreateWizardContext& context_;
    const NewDatabaseWizardServices& services_;
};
