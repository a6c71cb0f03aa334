/*
 * Gives the wizard base a fixed header and Next as its only button.
 */
#include "options/CKdUpdateIntroPage.h"

#include "options/OptionsXrc.h"

CKdUpdateIntroPage::CKdUpdateIntroPage()
    : CKdWizardPage(kId, &LoadOptionsXrc,
                    {"Обновление модулей.", "Для дальнейшей работы необходимо обновить модули!", 25},
                    WizardButtons::kNext)
{
}
