/*
 * Runs the four setup pages in a fixed order on a modal sheet and tells whether it ended with
 * kFinished. The layout table describes the same four panels in the same order, so a change to the
 * pages has to be made in both places.
 */
#include "options/SetupWizard.h"

#include <memory>

#include <wx/stattext.h>

#include "dialogs/CKdBannerCtrl.h"
#include "options/CKdPropertySheet.h"
#include "options/CKdSetupCategoriesPage.h"
#include "options/CKdSetupConnectionPage.h"
#include "options/CKdSetupGenresPage.h"
#include "options/CKdSetupIntroPage.h"
#include "options/OptionsTexts.h"
#include "options/OptionsXrc.h"

bool SetupWizard::Run(wxWindow* parent, SetupWizardContext& context, const SetupWizardServices& services)
{
    CKdPropertySheet sheet(options_texts::kSetupWizard, parent);
    sheet.SetCancelQuestion(options_texts::kSetupCancelQuestion);
    sheet.AddPage(std::make_unique<CKdSetupIntroPage>());
    sheet.AddPage(std::make_unique<CKdSetupConnectionPage>(context));
    sheet.AddPage(std::make_unique<CKdSetupCategoriesPage>(context));
    // Only this last page is handed the services, and with them the settings store and
    // saveExpertSettings; the connection and categories pages get the context alone and the intro
    // gets nothing.
    sheet.AddPage(std::make_unique<CKdSetupGenresPage>(context, services));
    const int result = services.runDialog ? services.runDialog(sheet) : sheet.ShowModal();
    return result == CKdPropertySheet::kFinished;
}

std::vector<XrcLayout> SetupWizard::LayoutLookups()
{
    const auto page = [](const char* name, std::vector<XrcLookup> controls) {
        controls.insert(controls.begin(), kBannerControl);
        return XrcLayout {&LoadOptionsXrc, name, "wxPanel", std::move(controls)};
    };
    // Radios and description texts are separate lists in the page class and are joined here, as
    // both stand on the one panel.
    std::vector<XrcLookup> radios(CKdSetupConnectionPage::kRadios.begin(), CKdSetupConnectionPage::kRadios.end());
    radios.insert(radios.end(), CKdSetupConnectionPage::kDescriptions.begin(), CKdSetupConnectionPage::kDescriptions.end());
    return {page("dlg_212", {XrcControl<wxStaticText>("ID_1525"), XrcControl<wxStaticText>("ID_1526"),
                             XrcControl<wxStaticText>("ID_1527")}),
            page("dlg_263", radios), page("dlg_252", {CKdSetupCategoriesPage::kList}),
            page("dlg_250", {CKdSetupGenresPage::kList})};
}
