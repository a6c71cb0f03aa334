/*
 * Edits one director's name as two fields. The constructor splits the entry's display name into
 * surname and first name, and OnOK trims the fields, joins them and writes the result back. The
 * entry is held by reference and must outlive the dialog; a cancel leaves it unchanged.
 */
#include "dialogs/CKdAusDirectorDialog.h"

#include "core/CKdAusDirector.h"
#include "core/ShowMessageBox.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/DialogsXrc.h"
#include "dialogs/logic/AusDirectorName.h"
#include "platform/text/Cp1251.h"
#include "ui/DialogFit.h"
#include "ui/WxText.h"

namespace {

constexpr const char* kResource = "dlg_224";

} // namespace

CKdAusDirectorDialog::CKdAusDirectorDialog(CKdAusDirector& entry, wxWindow* parent)
    : CKdDialog(parent, &LoadDialogsXrc, kResource), entry_(entry)
{
    const AusDirectorName name = AusDirectorName::Split(entry_.GetDisplayName(false));
    // ChangeValue fills the field without sending a text event, unlike SetValue.
    Control(kSurname).ChangeValue(ToWx(name.surname));
    Control(kFirstName).ChangeValue(ToWx(name.firstName));
    FitDialog(*this);
    CentreOnParent();
}

void CKdAusDirectorDialog::OnOK()
{
    // Trimming comes before the check, so a surname made up of spaces alone counts as empty and is
    // refused.
    const AusDirectorName name =
        AusDirectorName {FromWx(Control(kSurname).GetValue()), FromWx(Control(kFirstName).GetValue())}.Trimmed();
    if (name.surname.empty()) {
        ShowMessageBox(kd::Utf8ToCp1251(dialog_texts::kNoDirectorSurname), kMbIconExclamation);
        Control(kSurname).SetFocus();
        return;
    }
    entry_.SetName(name.Join());
    EndModal(wxID_OK);
}

XrcLayout CKdAusDirectorDialog::LayoutLookups()
{
    return {&LoadDialogsXrc, kResource, "wxDialog", {kSurname, kFirstName}};
}
