/*
 * Lets the user tick film categories and carries the ticks through the shared SetupWizardContext,
 * from which the list is filled once and to which it is saved each time the page is asked to
 * leave.
 */
#include "options/CKdSetupCategoriesPage.h"

#include "core/ShowMessageBox.h"
#include "options/OptionsXrc.h"
#include "options/logic/SetupWizardContext.h"

CKdSetupCategoriesPage::CKdSetupCategoriesPage(SetupWizardContext& context)
    : CKdWizardPage(kId, &LoadOptionsXrc,
                    {"Определите категории фильмов, которые могли бы Вас заинтересовать.",
                     "Передачи каких типов Вам хотелось бы оперативно просматривать?", 72},
                    SetupWizardFlow::Buttons(kId)),
      context_(context)
{
}

bool CKdSetupCategoriesPage::OnSetActive()
{
    CKdWizardPage::OnSetActive();
    if (!list_.IsFilled())
        list_.Fill(Control(kList), SetupWizardFlow::Categories(context_.kernel, context_.categories));
    return true;
}

bool CKdSetupCategoriesPage::OnKillActive()
{
    context_.categories = list_.CheckedIds(Control(kList));
    // The ticks are already saved, so they persist either way. Yes to the question keeps the page;
    // any other answer lets it go.
    if (SetupWizardFlow::TooManyCategories(context_.categories)
        && ShowMessageBox(SetupWizardFlow::CategoriesQuestion(), kMbYesNo | kMbIconQuestion) == kIdYes)
        return false;
    return true;
}
