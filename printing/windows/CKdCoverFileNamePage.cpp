/*
 * Asks for the cover's file and writes the cover when Next is pressed. The path goes into the
 * shared parameters, the result into the shared outcome, and the closing page follows whether or
 * not writing succeeded.
 */
#include "printing/windows/CKdCoverFileNamePage.h"

#include <wx/button.h>
#include <wx/utils.h>

#include "dialogs/DialogTexts.h"
#include "platform/text/Cp1251.h"
#include "printing/CoverParams.h"
#include "printing/ExportOutput.h"
#include "printing/windows/CKdExportOutroPage.h"
#include "printing/windows/OutputChoosers.h"
#include "ui/WxText.h"

CKdCoverFileNamePage::CKdCoverFileNamePage(CoverParams& params, const ExportWizardServices& services,
                                           ExportOutcome& outcome)
    : CKdExportOutputPage(kId,
                          {"В каком файле будет сохраняться сформированная обложка?",
                           "Укажите полный путь к создаваемому файлу.", 60},
                          "ID_1145", "ID_1216", "ID_1146"),
      params_(params), services_(services), outcome_(outcome)
{
}

void CKdCoverFileNamePage::OnInitDialog()
{
    XrcControl<wxButton>("ID_1146").In(*this).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // The misspelt type name is the one the users know.
        const output_choosers::FileKind kind {kd::Utf8ToCp1251("Гипертекстовые фалы"), "htm"};
        if (const auto path = output_choosers::ChooseFile(this, kind, FromWx(PathEdit().GetValue()),
                                                          *services_.settings, "PathCovers", true))
            PathEdit().ChangeValue(ToWx(*path));
    });
}

int CKdCoverFileNamePage::OnWizardNext()
{
    // Without an acceptable path, -1 keeps the wizard here and the earlier outcome is untouched.
    if (!TakePath(dialog_texts::kNeedFullPath, params_.FileName))
        return -1;
    ShowProgress();
    // Next can be pressed again after Back, so the outcome starts afresh and problems of an
    // earlier attempt are not carried over.
    outcome_ = ExportOutcome();
    outcome_.tried = true;
    {
        wxBusyCursor busy;
        // The page itself is passed along as the receiver of progress; the inner block restores
        // the cursor before the wizard moves on.
        outcome_.written = ExportOutput::WriteCover(params_, this, outcome_.problems);
    }
    return CKdExportOutroPage::kCoverId;
}
