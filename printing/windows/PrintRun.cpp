/*
 * Leads from the wizard to the preview while owning the parameters: the wizard only borrows them,
 * and the preview takes them over once it is finished.
 */
#include "printing/windows/PrintRun.h"

#include <wx/frame.h>

#include "printing/windows/CKdPreviewView.h"
#include "printing/windows/ExportWizards.h"

bool PrintRun::Start(wxFrame& frame, std::unique_ptr<ExportParams> params, PrintServices services)
{
    if (!params || services.settings == nullptr)
        return false;
    // An open preview counts as success; the new parameters are dropped and no wizard appears.
    if (CKdPreviewView::Find(frame) != nullptr)
        return true;
    ExportWizardServices wizard;
    // These are copied, not moved, because services goes on whole to the preview.
    wizard.settings = services.settings;
    wizard.printFolder = services.templateFolder;
    wizard.htmlFolders = services.htmlFolders;
    wizard.filterEditor = services.filterEditor;
    wizard.runDialog = services.runDialog;
    if (!ExportWizards::RunPrint(&frame, *params, wizard))
        return false;
    return CKdPreviewView::StartPreview(frame, std::move(params), std::move(services)) != nullptr;
}
