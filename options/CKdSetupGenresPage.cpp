/*
 * Fills the genre list from the context and, on Finish, reads it back before
 * SetupWizardFlow::Finish takes over.
 */
#include "options/CKdSetupGenresPage.h"

#include "core/ShowMessageBox.h"
#include "options/OptionsXrc.h"
#include "options/logic/SetupWizardContext.h"

CKdSetupGenresPage::CKdSetupGenresPage(SetupWizardContext& context, const SetupWizardServices& services)
    : CKdWizardPage(kId, &LoadOptionsXrc,
                    {"Определите жанры фильмов, которые могли бы Вас заинтересовать.",
                     "Фильмы каких жанров Вам хотелось бы оперативно просматривать?", 68},
                    SetupWizardFlow::Buttons(kId)),
      context_(context), services_(services)
{
}

bool CKdSetupGenresPage::OnSetActive()
{
    CKdWizardPage::OnSetActive();
    // Filling again would drop checks made on an earlier visit, since the context gets them only
    // on Finish.
    if (!list_.IsFilled())
        list_.Fill(Control(kList), SetupWizardFlow::Genres(context_.genres));
    return true;
}

bool CKdSetupGenresPage::OnWizardFinish()
{
    context_.genres = list_.CheckedIds(Control(kList));
    // Yes returns to the list before anything is written; the next Finish replaces the genres
    // taken here.
    if (SetupWizardFlow::TooManyGenres(context_.genres)
        && ShowMessageBox(SetupWizardFlow::GenresQuestion(), kMbYesNo | kMbIconQuestion) == kIdYes)
        return false;
    SetupWizardFlow::Finish(context_, {services_.settings, services_.saveExpertSettings});
    return true;
}
