/*
 * Lets the user pick one existing file and runs the import on it; false means either a cancelled
 * dialog or an import that returned false.
 */
#include "shell/windows/ImportChosenSettingsFile.h"

#include <wx/filedlg.h>

bool ImportChosenSettingsFile(wxWindow* parent, SettingsImport& import)
{
    wxFileDialog chooser(parent, wxString(), wxString(), wxString(),
                         wxString::FromUTF8("Файлы с настройками (*.xml)|*.xml|Все файлы (*.*)|*.*"),
                         wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (chooser.ShowModal() != wxID_OK)
        return false;
    return import.Run(std::filesystem::path(chooser.GetPath().utf8_string()));
}
