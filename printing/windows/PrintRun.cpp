#include "printing/windows/PrintRun.h"

#include <wx/frame.h>

#include "printing/windows/CKdPreviewView.h"
#include "printing/windows/CKdPrintDaysDialog.h"
#include "printing/windows/CKdPrintFilterDialog.h"
#include "printing/windows/CKdPrintTemplateDialog.h"
#include "printing/windows/CKdPrintTimeDialog.h"

bool PrintRun::Start(wxFrame& frame, std::unique_ptr<ExportParams> params, PrintServices services)
{
    if (!params || services.settings == nullptr)
        return false;
    if (CKdPreviewView::Find(frame) != nullptr)
        return true;
    const auto run = [&](wxDialog& dialog) {
        return services.runDialog ? services.runDialog(dialog) : dialog.ShowModal();
    };
    {
        CKdPrintDaysDialog days(*params, &frame);
        if (run(days) != wxID_OK)
            return false;
    }
    {
        CKdPrintTimeDialog time(*params, *services.settings, &frame);
        if (run(time) != wxID_OK)
            return false;
    }
    {
        CKdPrintFilterDialog filter(*params, *services.settings, services.htmlFolders, services.filterEditor, &frame);
        if (run(filter) != wxID_OK)
            return false;
    }
    {
        CKdPrintTemplateDialog chosen(*params, services.templateFolder, &frame);
        if (run(chosen) != wxID_OK)
            return false;
    }
    return CKdPreviewView::StartPreview(frame, std::move(params), std::move(services)) != nullptr;
}
