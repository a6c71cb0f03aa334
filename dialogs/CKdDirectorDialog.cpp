/*
 * Edits the four parts of one director's name, parsed from a single line of text and joined again
 * by GetDirectorText. The edits are read back on OK alone, and name_ changes only when the entry
 * is accepted.
 */
#include "dialogs/CKdDirectorDialog.h"

#include "core/ShowMessageBox.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/DialogsXrc.h"
#include "platform/text/Cp1251.h"
#include "ui/DialogFit.h"
#include "ui/WxText.h"

namespace {

constexpr const char* kResource = "dlg_256";

} // namespace

CKdDirectorDialog::CKdDirectorDialog(const std::string& text, wxWindow* parent)
    : CKdDialog(parent, &LoadDialogsXrc, kResource), name_(DirectorName::Parse(text))
{
    // ChangeValue, unlike SetValue, sends no text event while the edits are being filled.
    Control(kRussianSurname).ChangeValue(ToWx(name_.russianSurname));
    Control(kRussianName).ChangeValue(ToWx(name_.russianName));
    Control(kNativeSurname).ChangeValue(ToWx(name_.nativeSurname));
    Control(kNativeName).ChangeValue(ToWx(name_.nativeName));
    FitDialog(*this);
    CentreOnParent();
}

void CKdDirectorDialog::OnOK()
{
    const DirectorName entered = DirectorName {FromWx(Control(kRussianSurname).GetValue()),
                                               FromWx(Control(kRussianName).GetValue()),
                                               FromWx(Control(kNativeSurname).GetValue()),
                                               FromWx(Control(kNativeName).GetValue())}
                                     .Trimmed();
    // The check looks at the trimmed copy. On refusal the dialog stays open with the typed text
    // untouched, and name_ still holds the earlier director.
    if (!entered.HasSurname()) {
        ShowMessageBox(kd::Utf8ToCp1251(dialog_texts::kNoDirectorSurname), kMbIconExclamation);
        Control(kRussianSurname).SetFocus();
        return;
    }
    name_ = entered;
    EndModal(wxID_OK);
}

XrcLayout CKdDirectorDialog::LayoutLookups()
{
    return {&LoadDialogsXrc, kResource, "wxDialog", {kRussianSurname, kRussianName, kNativeSurname, kNativeName}};
}
