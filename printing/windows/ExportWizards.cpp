/*
 * Builds each wizard by adding pages to a local sheet, runs it modally and reduces its result to
 * true or false. The pages of a run are built on the caller's parameter record, so a later page
 * can depend on what an earlier one chose. Where output is written, an ExportOutcome links the
 * output pages to the closing page. The layout table at the end is made without opening a wizard
 * and pairs dialog resources with the controls looked up in them.
 */
#include "printing/windows/ExportWizards.h"

#include <memory>

#include <wx/stattext.h>

#include "dialogs/CKdBannerCtrl.h"
#include "options/CKdPropertySheet.h"
#include "printing/CoverParams.h"
#include "printing/ExportParams.h"
#include "printing/windows/CKdCoverFileNamePage.h"
#include "printing/windows/CKdCoverMoviesPage.h"
#include "printing/windows/CKdCoverTemplatePage.h"
#include "printing/windows/CKdExportDaysPage.h"
#include "printing/windows/CKdExportFileNamePage.h"
#include "printing/windows/CKdExportFilePathPage.h"
#include "printing/windows/CKdExportFilterPage.h"
#include "printing/windows/CKdExportIntroPage.h"
#include "printing/windows/CKdExportOutroPage.h"
#include "printing/windows/CKdExportTemplatePage1.h"
#include "printing/windows/CKdExportTemplatePage2.h"
#include "printing/windows/CKdExportTimePage.h"
#include "printing/windows/DayPartsFields.h"
#include "printing/windows/DaysFields.h"
#include "printing/windows/FilterListFields.h"
#include "printing/windows/PrintTemplateFields.h"
#include "printing/windows/PrintingXrc.h"

namespace {

// The hook replaces ShowModal entirely, so it has to return the sheet's own result codes: the
// callers compare the result with kFinished.
int Run(CKdPropertySheet& sheet, const ExportWizardServices& services)
{
    return services.runDialog ? services.runDialog(sheet) : sheet.ShowModal();
}

} // namespace

// No copy of params is taken here, so whatever the pages wrote into it stays there even when the
// result is false. services.settings must not be null, because it is dereferenced for the time
// page.
bool ExportWizards::RunPrint(wxWindow* parent, ExportParams& params, const ExportWizardServices& services)
{
    CKdPropertySheet sheet(options_texts::kPrintWizard, parent);
    sheet.SetCancelQuestion(kPrintQuestion);
    sheet.AddPage(std::make_unique<CKdExportDaysPage>(params));
    sheet.AddPage(std::make_unique<CKdExportTimePage>(params, *services.settings));
    sheet.AddPage(std::make_unique<CKdExportFilterPage>(params, services));
    sheet.AddPage(std::make_unique<CKdExportTemplatePage2>(params, services.printFolder));
    return Run(sheet, services) == CKdPropertySheet::kFinished;
}

bool ExportWizards::RunExport(wxWindow* parent, ExportParams& params, const ExportWizardServices& services)
{
    // Declared before the sheet, so it is destroyed after it; a page that keeps a reference to it
    // must not outlive this function.
    ExportOutcome outcome;
    CKdPropertySheet sheet(options_texts::kExportWizard, parent);
    sheet.SetCancelQuestion(kExportQuestion);
    sheet.AddPage(std::make_unique<CKdExportIntroPage>());
    sheet.AddPage(std::make_unique<CKdExportDaysPage>(params));
    sheet.AddPage(std::make_unique<CKdExportTimePage>(params, *services.settings));
    sheet.AddPage(std::make_unique<CKdExportFilterPage>(params, services));
    sheet.AddPage(std::make_unique<CKdExportTemplatePage1>(params, services));
    // Both output pages are added up front, since whether a template is chosen is settled only
    // while the sheet runs.
    sheet.AddPage(std::make_unique<CKdExportFileNamePage>(params, services, outcome));
    sheet.AddPage(std::make_unique<CKdExportFilePathPage>(params, services, outcome));
    // The lambda reads params.Template when it is called, not when the page is built, so it
    // follows the choice made in between: with a template it names the file page, without one the
    // folder page. Taking the id here once would fix the answer too early.
    sheet.AddPage(std::make_unique<CKdExportOutroPage>(CKdExportOutroPage::kId, outcome, [&params] {
        return params.Template ? CKdExportFileNamePage::kId : CKdExportFilePathPage::kId;
    }));
    return Run(sheet, services) == CKdPropertySheet::kFinished;
}

bool ExportWizards::RunCover(wxWindow* parent, CoverParams& params, CoverFilmList& films,
                             const ExportWizardServices& services)
{
    ExportOutcome outcome;
    CKdPropertySheet sheet(options_texts::kCoverWizard, parent);
    sheet.SetCancelQuestion(kCoverQuestion);
    sheet.AddPage(std::make_unique<CKdCoverMoviesPage>(params, films, services));
    sheet.AddPage(std::make_unique<CKdCoverTemplatePage>(params, services));
    sheet.AddPage(std::make_unique<CKdCoverFileNamePage>(params, services, outcome));
    // The closing page class of the export wizard serves again under a second id. There is a
    // single output page here, so the answer is constant and nothing is captured.
    sheet.AddPage(std::make_unique<CKdExportOutroPage>(CKdExportOutroPage::kCoverId, outcome,
                                                       [] { return CKdCoverFileNamePage::kId; }));
    return Run(sheet, services) == CKdPropertySheet::kFinished;
}

// Where a class offers constants or Lookups(), they are used here, so a changed control id is
// followed by itself; ids written out as strings must be kept in step by hand.
std::vector<XrcLayout> ExportWizards::LayoutLookups()
{
    // Taking controls by value lets the banner go in front without touching the caller's list: the
    // empty list of dlg_233 gives the banner alone, and the five controls from output become six.
    const auto page = [](const char* name, std::vector<XrcLookup> controls) {
        controls.insert(controls.begin(), kBannerControl);
        return XrcLayout {&LoadPrintingXrc, name, "wxPanel", std::move(controls)};
    };
    // The output pages differ in three ids, hence the parameters; the progress control and ID_1217
    // are common to them.
    const auto output = [](const char* edit, const char* label, const char* browse) {
        return std::vector<XrcLookup> {XrcControl<wxTextCtrl>(edit), XrcControl<wxStaticText>(label),
                                       XrcControl<wxButton>(browse), CKdExportOutputPage::kProgress,
                                       XrcControl<wxStaticText>("ID_1217")};
    };
    // Shared by dlg_238 and dlg_295; each call of page works on its own copy.
    const std::vector<XrcLookup> outro {XrcControl<wxStaticText>("ID_1525"), XrcControl<wxStaticText>("ID_1526"),
                                        XrcControl<wxStaticText>("ID_1600")};
    return {page("dlg_233", {}),
            page("dlg_232", DaysFields::Lookups()),
            page("dlg_284", DayPartsFields::Lookups()),
            page("dlg_234", FilterListFields::Lookups()),
            page("dlg_235", {CKdExportTemplatePage1::kTemplates, CKdExportTemplatePage1::kModes, TemplatePreview::kText}),
            page("dlg_261", PrintTemplateFields::Lookups()),
            page("dlg_236", output("ID_1145", "ID_1216", "ID_1146")),
            page("dlg_278", output("ID_1355", "ID_1357", "ID_1356")),
            page("dlg_238", outro),
            page("dlg_292", {CKdCoverMoviesPage::kFilms, CKdCoverMoviesPage::kGoTo, CKdCoverMoviesPage::kRemove,
                             CKdCoverMoviesPage::kUp, CKdCoverMoviesPage::kDown, CKdCoverMoviesPage::kTitle}),
            page("dlg_293", {CKdCoverTemplatePage::kTemplates, CKdCoverTemplatePage::kModes, CKdCoverTemplatePage::kDiscs,
                             TemplatePreview::kText}),
            page("dlg_294", output("ID_1145", "ID_1216", "ID_1146")),
            page("dlg_295", outro)};
}
