/*
 * Lets the user name the folder for the JTV output and writes it when Next is pressed. The base
 * page handles the edit and the swap to the progress bar, while this one supplies the suggested
 * folder and fills the outcome shared with the last page. Next takes the path, clears the old
 * outcome, writes, remembers the folder on success and goes on even after a failure, because the
 * last page reports it.
 */
#include "printing/windows/CKdExportFilePathPage.h"

#include <wx/button.h>
#include <wx/utils.h>

#include "platform/text/StringOps.h"
#include "printing/ExportOutput.h"
#include "printing/ExportOutputPaths.h"
#include "printing/ExportParams.h"
#include "printing/windows/CKdExportOutroPage.h"
#include "printing/windows/CKdExportTemplatePage1.h"
#include "printing/windows/OutputChoosers.h"
#include "ui/WxText.h"

CKdExportFilePathPage::CKdExportFilePathPage(ExportParams& params, const ExportWizardServices& services,
                                             ExportOutcome& outcome)
    : CKdExportOutputPage(kId, kExportHeader, "ID_1355", "ID_1357", "ID_1356"), params_(params), services_(services),
      outcome_(outcome)
{
}

void CKdExportFilePathPage::OnInitDialog()
{
    XrcControl<wxButton>("ID_1356").In(*this).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // A chooser closed without a folder leaves the edit as it was.
        if (const auto folder = output_choosers::ChooseFolder(this, *services_.settings, "PathExportJtv"))
            PathEdit().ChangeValue(ToWx(*folder));
    });
}

bool CKdExportFilePathPage::OnSetActive()
{
    CKdExportOutputPage::OnSetActive();
    Suggest(ExportOutputPaths::StartFolder(*services_.settings, services_.exportFolder, params_));
    return true;
}

int CKdExportFilePathPage::OnWizardNext()
{
    if (!TakePath("Необходимо указать полный путь к файлам!", params_.OutputPath))
        return -1;
    ShowProgress();
    // The last page holds a reference to this same object, so it is reset in place; problems from
    // an earlier attempt would otherwise be listed again.
    outcome_ = ExportOutcome();
    if (kd::Find(params_.TemplateName, "JTV") >= 0) {
        wxBusyCursor busy;
        outcome_.tried = true;
        outcome_.written = ExportOutput::WriteJtv(params_, outcome_.problems);
    }
    if (outcome_.written)
        ExportOutputPaths::RememberFolder(*services_.settings, params_.OutputPath);
    return CKdExportOutroPage::kId;
}

int CKdExportFilePathPage::OnWizardBack()
{
    CKdExportOutputPage::OnWizardBack();
    return CKdExportTemplatePage1::kId;
}
