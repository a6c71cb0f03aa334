/*
 * Builds a modal sheet of ten pages that all work on one context and one set of services, and
 * reduces the sheet's result to finished or not. A separate table gives, for the same ten pages,
 * the XRC panel and the controls looked up on it. The two share no list of pages, so a page added,
 * removed or moved in one has to be changed in the other by hand.
 */
#include "options/NewDatabaseWizard.h"

#include <memory>

#include <wx/stattext.h>

#include "dialogs/CKdBannerCtrl.h"
#include "options/CKdCreateAutoSelectPage.h"
#include "options/CKdCreateBriefPage.h"
#include "options/CKdCreateChannelsPage.h"
#include "options/CKdCreateCulturesPage.h"
#include "options/CKdCreateEpochesPage.h"
#include "options/CKdCreateFestivalsPage.h"
#include "options/CKdCreateFilePage.h"
#include "options/CKdCreateHitsAndVotesPage.h"
#include "options/CKdCreateKeywordsPage.h"
#include "options/CKdCreateOutroPage.h"
#include "options/CKdPropertySheet.h"
#include "options/OptionsTexts.h"
#include "options/OptionsXrc.h"

bool NewDatabaseWizard::Run(wxWindow* parent, CreateWizardContext& context, const NewDatabaseWizardServices& services)
{
    // The sheet is local and gone when this returns, so whatever the opener needs afterwards has
    // to be in the context by then.
    CKdPropertySheet sheet(options_texts::kNewDatabaseWizard, parent);
    sheet.SetCancelQuestion(kCancelQuestion);
    sheet.AddPage(std::make_unique<CKdCreateFilePage>(context, services));
    sheet.AddPage(std::make_unique<CKdCreateChannelsPage>(context, services));
    sheet.AddPage(std::make_unique<CKdCreateBriefPage>(context, services));
    sheet.AddPage(std::make_unique<CKdCreateHitsAndVotesPage>(context, services));
    sheet.AddPage(std::make_unique<CKdCreateEpochesPage>(context, services));
    sheet.AddPage(std::make_unique<CKdCreateCulturesPage>(context, services));
    sheet.AddPage(std::make_unique<CKdCreateFestivalsPage>(context, services));
    sheet.AddPage(std::make_unique<CKdCreateAutoSelectPage>(context, services));
    sheet.AddPage(std::make_unique<CKdCreateKeywordsPage>(context, services));
    sheet.AddPage(std::make_unique<CKdCreateOutroPage>(context, services));
    // A runDialog that is set replaces ShowModal and has to answer with the sheet's own codes:
    // kFinished alone gives true, any other value counts as not finished.
    const int result = services.runDialog ? services.runDialog(sheet) : sheet.ShowModal();
    return result == CKdPropertySheet::kFinished;
}

std::vector<XrcLayout> NewDatabaseWizard::LayoutLookups()
{
    // Puts the banner in front of the page's own controls, so the lists below leave it out. The
    // list comes by value because it is changed here and then moved into the layout.
    const auto page = [](const char* name, std::vector<XrcLookup> controls) {
        controls.insert(controls.begin(), kBannerControl);
        return XrcLayout {&LoadOptionsXrc, name, "wxPanel", std::move(controls)};
    };
    // One check box lookup for each criterion, in list order, and the two select buttons behind
    // them if asked for: five criteria give seven lookups with the buttons and five without.
    const auto boxes = [](const std::vector<CriteriaCheckBox>& list, bool selectButtons) {
        std::vector<XrcLookup> controls;
        for (const CriteriaCheckBox& box : list)
            controls.push_back(XrcControl<wxCheckBox>(box.control));
        if (selectButtons) {
            controls.push_back(CKdCreateCriteriaPage::kSelectAll);
            controls.push_back(CKdCreateCriteriaPage::kClearAll);
        }
        return controls;
    };
    std::vector<XrcLookup> brief(CKdCreateBriefPage::kPresets.begin(), CKdCreateBriefPage::kPresets.end());
    brief.push_back(CKdCreateBriefPage::kDetailed);
    // The festivals page has the boxes and buttons of a criteria page and its festivals control
    // besides, so that one is appended to the common list.
    std::vector<XrcLookup> festivals = boxes(CriteriaCheckBoxes::Festivals(), true);
    festivals.push_back(CKdCreateFestivalsPage::kFestivals);
    const std::vector<XrcLookup> outro {XrcControl<wxStaticText>("ID_1525"), XrcControl<wxStaticText>("ID_1526")};
    // The rows stand in the order in which Run adds the pages. The hits page is the only criteria
    // page listed without the select buttons.
    return {page("dlg_209", {CKdCreateFilePage::kPersonal, CKdCreateFilePage::kCorporate,
                                          CKdCreateFilePage::kExisting, CKdCreateFilePage::kPersonalText,
                                          CKdCreateFilePage::kCorporateText, CKdCreateFilePage::kExistingText,
                                          CKdCreateFilePage::kPath, CKdCreateFilePage::kBrowse}),
            page("dlg_228", {CKdCreateChannelsPage::kTree, CKdCreateChannelsPage::kSubscribe,
                                              CKdCreateChannelsPage::kUnsubscribe, CKdCreateChannelsPage::kFind,
                                              CKdCreateChannelsPage::kFindNext}),
            page("dlg_254", brief),
            page("dlg_246", boxes(CriteriaCheckBoxes::Hits(), false)),
            page("dlg_247", boxes(CriteriaCheckBoxes::Epochs(), true)),
            page("dlg_248", boxes(CriteriaCheckBoxes::Cultures(), true)),
            page("dlg_244", festivals),
            page("dlg_210", {CKdCreateAutoSelectPage::kFiles}),
            page("dlg_249", {CKdCreateKeywordsPage::kAvailable, CKdCreateKeywordsPage::kChosen,
                                              CKdCreateKeywordsPage::kChoose, CKdCreateKeywordsPage::kUnchoose}),
            page("dlg_213", outro)};
}
