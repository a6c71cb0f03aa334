/*
 * Supplies just the welcome header and the buttons SetupWizardFlow gives for page 212; showing and
 * cancelling stay with CKdWizardPage.
 */
#include "options/CKdSetupIntroPage.h"

#include "options/OptionsXrc.h"
#include "options/logic/SetupWizardFlow.h"

CKdSetupIntroPage::CKdSetupIntroPage()
    : CKdWizardPage(kId, &LoadOptionsXrc,
                    {"Вас приветствует программа Kadrum!",
                     "Хотите ли Вы получать программы ТВ, анонсы и обзоры прямо из Интернета?", 40},
                    SetupWizardFlow::Buttons(kId))
{
}
