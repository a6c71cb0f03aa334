/*
 * Runs the intro, process and version pages in that order on a modal sheet and tells whether it
 * ended with kFinished. The process and version pages share the context and the services; the
 * intro needs neither. The layout table repeats the same three pages and has to be kept in step
 * with them.
 */
#include "options/UpdateWizard.h"

#include <memory>

#include "dialogs/CKdBannerCtrl.h"
#include "options/CKdPropertySheet.h"
#include "options/CKdUpdateIntroPage.h"
#include "options/CKdUpdateProcessPage.h"
#include "options/CKdUpdateVersionPage.h"
#include "options/OptionsTexts.h"
#include "options/OptionsXrc.h"
#include "options/UpdateWizardContext.h"
#include "options/UpdateWizardServices.h"

bool UpdateWizard::Run(wxWindow* parent, UpdateWizardContext& context, const UpdateWizardServices& services)
{
    CKdPropertySheet sheet(options_texts::kUpdateWizard, parent);
    sheet.SetCancelQuestion(options_texts::kSetupCancelQuestion);
    sheet.AddPage(std::make_unique<CKdUpdateIntroPage>());
    sheet.AddPage(std::make_unique<CKdUpdateProcessPage>(context, services));
    sheet.AddPage(std::make_unique<CKdUpdateVersionPage>(context, services));
    // Closing the sheet in any way other than kFinished gives false, whatever the pages have put
    // into the context by then.
    const int result = services.runDialog ? services.runDialog(sheet) : sheet.ShowModal();
    return result == CKdPropertySheet::kFinished;
}

std::vector<XrcLayout> UpdateWizard::LayoutLookups()
{
    const auto page = [](const char* name, std::vector<XrcLookup> controls) {
        controls.insert(controls.begin(), kBannerControl);
        return XrcLayout {&LoadOptionsXrc, name, "wxPanel", std::move(controls)};
    };
    // An empty list still gets the banner from the helper, so the intro and version panels have
    // one lookup each and the process panel three.
    return {page("dlg_211", {}), page("dlg_215", {CKdUpdateProcessPage::kStatus, CKdUpdateProcessPage::kProgress}),
            page("dlg_221", {})};
}
