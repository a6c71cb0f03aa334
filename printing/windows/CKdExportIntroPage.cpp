/*
 * Shows the wizard's greeting with Next as its only button, leaving all other behaviour to the
 * base page.
 */
#include "printing/windows/CKdExportIntroPage.h"

CKdExportIntroPage::CKdExportIntroPage()
    : CKdExportWizardPage(kId,
                          {"Вас приветствует Мастер экспорта телепрограмм!",
                           "Обзнакомьтесь с возможностями, предоставляемыми Мастером.", 51},
                          WizardButtons::kNext)
{
}
