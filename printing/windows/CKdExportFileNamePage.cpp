/*
 * Suggests a path for the export file, lets the user change it and writes the export on Next. The
 * template chosen earlier in the shared parameters decides the file type and the suggestion. The
 * outcome record carries success and problems to the closing page.
 */
#include "printing/windows/CKdExportFileNamePage.h"

#include <wx/button.h>
#include <wx/utils.h>

#include "dialogs/DialogTexts.h"
#include "printing/CKdExportTemplate.h"
#include "printing/ExportOutput.h"
#include "printing/ExportOutputPaths.h"
#include "printing/ExportParams.h"
#include "printing/windows/CKdExportOutroPage.h"
#include "printing/windows/OutputChoosers.h"
#include "ui/WxText.h"

CKdExportFileNamePage::CKdExportFileNamePage(ExportParams& params, const ExportWizardServices& services,
                                             ExportOutcome& outcome)
    : CKdExportOutputPage(kId, kExportHeader, "ID_1145", "ID_1216", "ID_1146"), params_(params), services_(services),
      outcome_(outcome)
{
}

void CKdExportFileNamePage::OnInitDialog()
{
    XrcControl<wxButton>("ID_1146").In(*this).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // Looked up at each click, since the user may go back and choose another template; without
        // an export template the button does nothing.
        const auto* chosen = dynamic_cast<const CKdExportTemplate*>(params_.Template.get());
        if (chosen == nullptr)
            return;
        const output_choosers::FileKind kind {chosen->GetFileType(), chosen->GetFileExt()};
        if (const auto path = output_choosers::ChooseFile(this, kind, FromWx(PathEdit().GetValue()),
                                                          *services_.settings, "PathExportAll", true))
            PathEdit().ChangeValue(ToWx(*path));
    });
}

bool CKdExportFileNamePage::OnSetActive()
{
    CKdExportOutputPage::OnSetActive();
    // Done on every visit, so the suggestion follows the template and parameters as they are now.
    if (const auto* chosen = dynamic_cast<const CKdExportTemplate*>(params_.Template.get()))
        Suggest(ExportOutputPaths::StartFile(*services_.settings, services_.exportFolder, *chosen, params_));
    return true;
}

int CKdExportFileNamePage::OnWizardNext()
{
    if (!TakePath(dialog_texts::kNeedFullPath, params_.OutputPath))
        return -1;
    ShowProgress();
    // Cleared first, so that a second attempt does not report the problems of the first.
    outcome_ = ExportOutcome();
    outcome_.tried = true;
    {
        wxBusyCursor busy;
        outcome_.written = ExportOutput::WriteExport(params_, this, outcome_.problems);
    }
    // Only a path that worked is remembered in the settings; a failed one is not offered again
    // from there.
    if (outcome_.written)
        ExportOutputPaths::RememberFile(*services_.settings, params_.OutputPath);
    // Failure leads to the closing page as well, with the outcome telling the two cases apart.
    return CKdExportOutroPage::kId;
}
