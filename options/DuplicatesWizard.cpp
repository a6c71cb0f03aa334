/*
 * Builds the duplicates wizard from three pages and runs it, and lists the controls its layouts
 * must provide. The pages work on the caller's one context, which is how the choices of one page
 * reach the next.
 */
#include "options/DuplicatesWizard.h"

#include <memory>

#include "dialogs/CKdBannerCtrl.h"
#include "options/CKdDuplicatesIntroPage.h"
#include "options/CKdDuplicatesProcessPage.h"
#include "options/CKdDuplicatesResultPage.h"
#include "options/CKdPropertySheet.h"
#include "options/OptionsTexts.h"
#include "options/OptionsXrc.h"

bool DuplicatesWizard::Run(wxWindow* parent, DuplicatesWizardContext& context, const Services& services)
{
    CKdPropertySheet sheet(options_texts::kDuplicatesWizard, parent);
    sheet.AddPage(std::make_unique<CKdDuplicatesIntroPage>(context));
    sheet.AddPage(std::make_unique<CKdDuplicatesProcessPage>(context, services.bridge, services.modelLock));
    sheet.AddPage(std::make_unique<CKdDuplicatesResultPage>(context));
    // runDialog, when set, replaces the modal run and has to return the same kind of result code.
    const int result = services.runDialog ? services.runDialog(sheet) : sheet.ShowModal();
    // Every result other than kFinished, cancelling included, comes back as false.
    return result == CKdPropertySheet::kFinished;
}

std::vector<XrcLayout> DuplicatesWizard::LayoutLookups()
{
    const auto page = [](const char* name, std::vector<XrcLookup> controls) {
        // The banner goes in front for each page, so the lists below name only the page's own
        // controls.
        controls.insert(controls.begin(), kBannerControl);
        return XrcLayout {&LoadOptionsXrc, name, "wxPanel", std::move(controls)};
    };
    return {page("dlg_274", {CKdDuplicatesIntroPage::kSameChannel, CKdDuplicatesIntroPage::kWholeDatabase}),
            page("dlg_275", {CKdDuplicatesProcessPage::kStatus, CKdDuplicatesProcessPage::kCount,
                             CKdDuplicatesProcessPage::kProgress}),
            page("dlg_276", {CKdDuplicatesResultPage::kTree})};
}
