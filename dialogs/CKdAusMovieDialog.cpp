/*
 * Edits a film's title and directors on a model built from the film. The button handlers change
 * the model, then ShowLines redraws the list box from it, so the model decides order and
 * selection. The film itself is written once, when OnOK calls Store; until then a cancel costs
 * nothing. Director names are entered in a nested dialog that works on a separate entry.
 */
#include "dialogs/CKdAusMovieDialog.h"

#include <memory>

#include "core/CKdAusDirector.h"
#include "core/CKdAusMovie.h"
#include "core/ShowMessageBox.h"
#include "dialogs/CKdAusDirectorDialog.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/DialogsXrc.h"
#include "platform/text/Cp1251.h"
#include "ui/DialogFit.h"
#include "ui/WxText.h"

namespace {

constexpr const char* kResource = "dlg_240";

} // namespace

CKdAusMovieDialog::CKdAusMovieDialog(CKdAusMovie& movie, wxWindow* parent)
    : CKdDialog(parent, &LoadDialogsXrc, kResource), movie_(movie), model_(movie)
{
    Control(kTitle).ChangeValue(ToWx(model_.Title()));
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, kAdd.GetId());
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChange(); }, kChange.GetId());
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); }, kRemove.GetId());
    Bind(
        wxEVT_LISTBOX,
        [this](wxCommandEvent& event) {
            // A negative index means nothing is selected and becomes an empty optional, so it is
            // never converted to a huge size_t.
            model_.Select(event.GetSelection() >= 0 ? std::optional<std::size_t>(event.GetSelection()) : std::nullopt);
        },
        kDirectors.GetId());
    ShowLines();
    FitDialog(*this);
    CentreOnParent();
}

// Rebuilds the whole list after each change, because the model may place an entry on another line
// than the one edited.
void CKdAusMovieDialog::ShowLines()
{
    wxListBox& list = Control(kDirectors);
    list.Clear();
    for (const std::string& line : model_.Lines())
        list.Append(ToWx(line));
    if (model_.Selection())
        list.SetSelection(static_cast<int>(*model_.Selection()));
    // The buttons follow the presence of lines, not the selection, which is why OnChange and
    // OnRemove check the selection themselves.
    Control(kChange).Enable(model_.HasLines());
    Control(kRemove).Enable(model_.HasLines());
}

// Kinds other than AlreadyListed pass silently.
void CKdAusMovieDialog::Report(DirectorLinePlacement::Kind kind)
{
    if (kind == DirectorLinePlacement::Kind::AlreadyListed)
        ShowMessageBox(kd::Utf8ToCp1251(dialog_texts::kDuplicateLine), kMbIconExclamation);
}

void CKdAusMovieDialog::OnAdd()
{
    // A fresh entry is owned here while it is edited, so a cancel simply destroys it; after OK its
    // ownership passes to the model.
    auto entry = std::make_unique<CKdAusDirector>();
    if (CKdAusDirectorDialog(*entry, this).ShowModal() != wxID_OK)
        return;
    const DirectorLinePlacement::Kind kind = model_.Add(std::move(entry));
    // The list is redrawn before Report, so a duplicate notice appears over the current lines.
    ShowLines();
    Report(kind);
}

void CKdAusMovieDialog::OnChange()
{
    const std::optional<std::size_t> selected = model_.Selection();
    if (!selected)
        return;
    // The editor works on a copy: a name the list refuses never reaches the entry.
    CKdAusDirector copy(model_.EntryAt(*selected).GetName(false));
    if (CKdAusDirectorDialog(copy, this).ShowModal() != wxID_OK)
        return;
    // The model gets the index and the new name and decides the outcome; the copy is then
    // discarded.
    const DirectorLinePlacement::Kind kind = model_.Edit(*selected, copy.GetName(false));
    ShowLines();
    Report(kind);
}

void CKdAusMovieDialog::OnRemove()
{
    const std::optional<std::size_t> selected = model_.Selection();
    if (!selected)
        return;
    if (ShowMessageBox(kd::Utf8ToCp1251(dialog_texts::kRemoveLine), kMbYesNo | kMbIconQuestion) != kIdYes)
        return;
    model_.Remove(*selected);
    ShowLines();
}

void CKdAusMovieDialog::OnOK()
{
    // The title is read from its field only now, as typing in it does not update the model.
    model_.Store(FromWx(Control(kTitle).GetValue()), movie_);
    EndModal(wxID_OK);
}

XrcLayout CKdAusMovieDialog::LayoutLookups()
{
    return {&LoadDialogsXrc, kResource, "wxDialog", {kTitle, kDirectors, kAdd, kChange, kRemove}};
}
