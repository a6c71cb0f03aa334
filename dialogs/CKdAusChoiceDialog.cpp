/*
 * Lets the user check and edit candidates before they join an auto-selection list. One class
 * serves three layouts: LayoutOf maps the kind to its resource, list control and message, and the
 * other methods look these up through it. The choice object holds texts and check marks, the list
 * box mirrors it line by line, and an index in one is the index in the other. Nothing reaches the
 * database until OnOK calls Store.
 */
#include "dialogs/CKdAusChoiceDialog.h"

#include <optional>

#include "core/ShowMessageBox.h"
#include "dialogs/CKdInputDialog.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/DialogsXrc.h"
#include "platform/text/Cp1251.h"
#include "ui/DialogFit.h"
#include "ui/WxText.h"

namespace {

constexpr const char* kHelpTopic = "usage_settings_autoselect.htm";

// What differs between the three windows; the edit button has the same control name in all of
// them.
struct KindLayout {
    const char* resource;
    XrcControl<wxCheckListBox> list;
    const char* nothingChecked;
};

// The layouts are function-level statics, built on the first call and kept for the program's life,
// so the returned reference stays valid. Titles is handled after the switch, which gives each path
// a return value.
const KindLayout& LayoutOf(AutoSelectChoice::Kind kind)
{
    static const KindLayout films {"dlg_264", XrcControl<wxCheckListBox>("ID_1331"),
                                   "Необходимо, чтобы был отмечен хотя бы один фильм!"};
    static const KindLayout directors {"dlg_265", XrcControl<wxCheckListBox>("ID_1092"),
                                       "Необходимо, чтобы был отмечен хотя бы один режиссёр!"};
    static const KindLayout titles {"dlg_277", XrcControl<wxCheckListBox>("ID_1354"),
                                    "Необходимо, чтобы было отмечено хотя бы одно название!"};
    switch (kind) {
    case AutoSelectChoice::Kind::Films:
        return films;
    case AutoSelectChoice::Kind::Directors:
        return directors;
    case AutoSelectChoice::Kind::Titles:
        break;
    }
    return titles;
}

} // namespace

CKdAusChoiceDialog::CKdAusChoiceDialog(Kind kind, const std::vector<std::string>& candidates, CKdBase& database,
                                       bool encyclopediaMode, AusEntryEditors editors, wxWindow* parent)
    : CKdDialog(parent, &LoadDialogsXrc, LayoutOf(kind).resource, kHelpTopic), choice_(kind, candidates),
      database_(database), encyclopediaMode_(encyclopediaMode), editors_(std::move(editors))
{
    // The list is filled before the handlers are bound, so they deal with the user's actions and
    // not with the filling.
    Fill();
    wxCheckListBox& list = GetList();
    list.Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { RefreshButtons(); });
    // The button is hidden where editing is not allowed, so its visibility also decides whether a
    // double click may edit.
    list.Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        if (Control(kEdit).IsShown())
            Edit();
    });
    // Each click on a check mark goes straight into the choice, so OnOK need not read the list
    // box.
    list.Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& event) {
        const int line = event.GetInt();
        choice_.SetChecked(static_cast<std::size_t>(line), GetList().IsChecked(static_cast<unsigned>(line)));
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Edit(); }, kEdit.GetId());
    // Shown or hidden before FitDialog, so that the window is measured with its final set of
    // controls.
    Control(kEdit).Show(choice_.CanEdit(encyclopediaMode_));
    RefreshButtons();
    FitDialog(*this);
    CentreOnParent();
}

wxCheckListBox& CKdAusChoiceDialog::GetList() const { return Control(LayoutOf(choice_.GetKind()).list); }

// Appends in the order of the candidates, which keeps line numbers and candidate indices equal.
void CKdAusChoiceDialog::Fill()
{
    wxCheckListBox& list = GetList();
    list.Clear();
    for (const AutoSelectChoice::Candidate& candidate : choice_.Candidates()) {
        const int line = list.Append(ToWx(candidate.text));
        list.Check(static_cast<unsigned>(line), candidate.checked);
    }
}

void CKdAusChoiceDialog::RefreshButtons() { Control(kEdit).Enable(GetList().GetSelection() != wxNOT_FOUND); }

void CKdAusChoiceDialog::Edit()
{
    wxCheckListBox& list = GetList();
    const int line = list.GetSelection();
    if (line == wxNOT_FOUND)
        return;
    const std::size_t index = static_cast<std::size_t>(line);
    // A reference into the choice, not a copy; its last use comes before SetText replaces the
    // text.
    const std::string& text = choice_.Candidates()[index].text;
    std::optional<std::string> edited;
    switch (choice_.GetKind()) {
    case Kind::Films:
        // On a temporary entry: the database's lists stay as they are.
        edited = editors_.EditMovieLine(text, this);
        break;
    case Kind::Directors:
        edited = editors_.EditDirectorLine(text, this);
        break;
    case Kind::Titles: {
        const dialog_texts::InputTexts& texts = dialog_texts::kEditTitle;
        CKdInputDialog input(texts.caption, texts.prompt, texts.button, text, this);
        if (input.ShowModal() == wxID_OK)
            edited = input.GetValue();
        break;
    }
    }
    // Empty after a cancel in whichever editor was opened; the candidate then keeps its text.
    if (!edited)
        return;
    // The choice and the visible line change together, otherwise the stored text would differ from
    // the one shown.
    choice_.SetText(index, *edited);
    list.SetString(static_cast<unsigned>(line), ToWx(*edited));
}

void CKdAusChoiceDialog::OnOK()
{
    // When Store returns false the window stays open with the message for its kind, and the user
    // can check a line and try again.
    if (!choice_.Store(database_)) {
        ShowMessageBox(kd::Utf8ToCp1251(LayoutOf(choice_.GetKind()).nothingChecked), kMbIconExclamation);
        return;
    }
    EndModal(wxID_OK);
}

// Static, so a layout can be looked up for a kind without opening its window.
XrcLayout CKdAusChoiceDialog::LayoutLookups(Kind kind)
{
    return {&LoadDialogsXrc, LayoutOf(kind).resource, "wxDialog", {LayoutOf(kind).list, kEdit}};
}
