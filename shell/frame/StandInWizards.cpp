#include "shell/frame/StandInWizards.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "core/ShowMessageBox.h"
#include "platform/text/Cp1251.h"
#include "shell/windows/WxText.h"

namespace {

constexpr unsigned kStopIcon = 16;

} // namespace

bool StandInWizards::RunUpdateWizard(CKdKernel&)
{
    // Without the update pages there is no way to fetch a kernel.
    ShowMessageBox(kd::Utf8ToCp1251("Файл ядра Kadrum.krn не найден или повреждён."), kStopIcon);
    return false;
}

bool StandInWizards::RunNewDatabaseWizard(NewDatabase& choice)
{
    wxFileDialog dialog(wxTheApp->GetTopWindow(), wxString::FromUTF8("Создание базы телепередач"),
                        wxString::FromUTF8(databasesFolder_.string()), "Kadrum.kdm",
                        wxString::FromUTF8("Базы данных Kadrum (*.kdm)|*.kdm"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    wxString path = dialog.GetPath();
    if (!path.Lower().EndsWith(".kdm"))
        path += ".kdm";
    choice.path = FromWx(path);
    choice.openExisting = false;
    return true;
}

bool StandInWizards::Run(SetupWizardContext&)
{
    wxMessageDialog dialog(nullptr, wxString::FromUTF8("Kadrum готов к работе."), "Kadrum",
                           wxOK | wxCANCEL | wxICON_INFORMATION);
    dialog.SetOKCancelLabels(wxString::FromUTF8("Запустить"), wxString::FromUTF8("Отмена"));
    return dialog.ShowModal() == wxID_OK;
}
