/*
 * Asks for the scope of the repeat search and keeps it in the shared wizard context. The radios
 * are set from the context on each showing and read back on leaving, so the choice survives a
 * return to this page and is ready when the search page starts its job.
 */
#include "options/CKdDuplicatesIntroPage.h"

#include "options/OptionsTexts.h"
#include "options/OptionsXrc.h"

CKdDuplicatesIntroPage::CKdDuplicatesIntroPage(DuplicatesWizardContext& context)
    : CKdWizardPage(kId, &LoadOptionsXrc,
                    {"Начинается поиск повторных трансляций!", "Укажите параметры поиска.", 46}, WizardButtons::kNext),
      context_(context)
{
}

bool CKdDuplicatesIntroPage::OnSetActive()
{
    CKdWizardPage::OnSetActive();
    (context_.wholeDatabase != 0 ? Control(kWholeDatabase) : Control(kSameChannel)).SetValue(true);
    return true;
}

bool CKdDuplicatesIntroPage::OnKillActive()
{
    context_.wholeDatabase = Control(kWholeDatabase).GetValue() ? 1 : 0;
    return true;
}

bool CKdDuplicatesIntroPage::OnQueryCancel() { return Ask(options_texts::kDuplicatesIntroQuestion); }
