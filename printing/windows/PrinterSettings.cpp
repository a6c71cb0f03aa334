/*
 * Keeps one print-data object for the program's run; the page set-up dialog starts from it and
 * overwrites it on OK.
 */
#include "printing/windows/PrinterSettings.h"

#include <wx/printdlg.h>

wxPrintData& PrinterSettings::Get()
{
    static wxPrintData data;
    return data;
}

bool PrinterSettings::ShowSetup(wxWindow* parent)
{
    wxPageSetupDialogData setup(Get());
    wxPageSetupDialog dialog(parent, &setup);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    Get() = dialog.GetPageSetupDialogData().GetPrintData();
    return true;
}
