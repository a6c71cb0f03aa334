/*
 * Ties the wizard's pages to the shared flow, which decides by page id and context where Next and
 * Back lead and which buttons a page shows. Pages may override a step, as the file page does for
 * Next, and still ask the flow for the target.
 */
#include "options/CKdCreateWizardPage.h"

#include "dialogs/CKdBannerCtrl.h"
#include "options/OptionsXrc.h"
#include "options/logic/NewDatabaseFlow.h"

CKdCreateWizardPage::CKdCreateWizardPage(int pageId, Header header, CreateWizardContext& context,
                                         const NewDatabaseWizardServices& services)
    : CKdWizardPage(pageId, &LoadOptionsXrc, header,
                    NewDatabaseFlow::Buttons(pageId) == NewDatabaseFlow::kUnchanged ? 0
                                                                                     : NewDatabaseFlow::Buttons(pageId)),
      context_(context), services_(services)
{
}

// For a page marked kUnchanged the base call is skipped, because it would apply the button set
// given at construction, which is 0 for such a page. The banner is then shown here instead.
bool CKdCreateWizardPage::OnSetActive()
{
    if (NewDatabaseFlow::Buttons(GetPageId()) != NewDatabaseFlow::kUnchanged)
        return CKdWizardPage::OnSetActive();
    Control(kBannerControl).ShowBanner(GetHeader());
    return true;
}

int CKdCreateWizardPage::OnWizardNext() { return NewDatabaseFlow::Next(GetPageId(), context_); }

int CKdCreateWizardPage::OnWizardBack() { return NewDatabaseFlow::Back(GetPageId(), context_); }
