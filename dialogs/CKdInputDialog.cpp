/*
 * The constructor puts the caller's texts into the layout's controls, and OnOK copies the line
 * back into value_ once it is not empty. A refused line leaves both value_ and the dialog as they
 * were.
 */
#include "dialogs/CKdInputDialog.h"

#include <utility>

#include <wx/sizer.h>

#include "core/ShowMessageBox.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/DialogsXrc.h"
#include "platform/text/Cp1251.h"
#include "ui/WxText.h"

namespace {

// The length is passed along because a string_view need not end in a null character.
wxString FromUtf8(std::string_view text) { return wxString::FromUTF8(text.data(), text.size()); }

} // namespace

CKdInputDialog::CKdInputDialog(std::string_view caption, std::string_view prompt, std::string_view button,
                               std::string value, wxWindow* parent)
    : CKdDialog(parent, &LoadDialogsXrc, "dlg_138"), value_(std::move(value))
{
    SetTitle(FromUtf8(caption));
    Control(kPrompt).SetLabel(FromUtf8(prompt));
    Control(kConfirm).SetLabel(FromUtf8(button));
    wxTextCtrl& edit = Control(kValue);
    // ChangeValue sets the text without sending a text event; with everything selected, typing
    // replaces the initial value.
    edit.ChangeValue(ToWx(value_));
    edit.SelectAll();
    edit.SetFocus();
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
}

void CKdInputDialog::OnOK()
{
    wxTextCtrl& edit = Control(kValue);
    const std::string value = FromWx(edit.GetValue());
    if (value.empty()) {
        ShowMessageBox(kd::Utf8ToCp1251(dialog_texts::kEmptyLine), kMbIconExclamation);
        edit.SetFocus();
        return;
    }
    value_ = value;
    EndDialog(wxID_OK);
}

XrcLayout CKdInputDialog::LayoutLookups()
{
    return {&LoadDialogsXrc, "dlg_138", "wxDialog", {kPrompt, kValue, kConfirm}};
}
