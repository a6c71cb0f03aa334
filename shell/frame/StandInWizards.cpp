#include "shell/frame/StandInWizards.h"

#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>

#include "core/ShowMessageBox.h"
#include "platform/text/Cp1251.h"
#include "views/logic/DefaultFilters.h"

namespace {

constexpr unsigned kStopIcon = 16;

} // namespace

bool StandInWizards::RunUpdateWizard(CKdKernel& kernel)
{
    if (updateWizard_ != nullptr)
        return updateWizard_->RunUpdateWizard(kernel);
    // Without the update pages there is no way to fetch a kernel.
    ShowMessageBox(kd::Utf8ToCp1251("Файл ядра Kadrum.krn не найден или повреждён."), kStopIcon);
    return false;
}

bool StandInWizards::RunNewDatabaseWizard(NewDatabase& choice)
{
    const std::optional<std::string> path = files_.ChooseFileToSave({});
    if (!path)
        return false;
    choice.path = *path;
    choice.openExisting = false;
    return true;
}

bool StandInWizards::Run(SetupWizardContext& context)
{
    // The generic dialog runs in the program's own modal loop, which the end
    // of the session can close; the desktop's own does not return to it.
    wxGenericMessageDialog dialog(nullptr, wxString::FromUTF8("Kadrum готов к работе."), "Kadrum",
                           wxOK | wxCANCEL | wxICON_INFORMATION);
    dialog.SetOKCancelLabels(wxString::FromUTF8("Запустить"), wxString::FromUTF8("Отмена"));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // As the wizard's last page does: the preset choices become the view
    // filters, so the next start finds them and asks nothing.
    CreateDefaultViewFilters(settings_, context.kernel, &context.genres, &context.categories);
    return true;
}
