/*
 * Lets the user pick which of three kinds of auto-selection lines go through an exchange file. The
 * constructor words the window for import or export and presets the boxes from the offered kinds;
 * OnOK overwrites those kinds with the boxes' final states.
 */
#include "dialogs/CKdAutoSelectExchangeDialog.h"

#include "dialogs/DialogsXrc.h"
#include "ui/DialogFit.h"

namespace {

constexpr const char* kResource = "dlg_282";

// A list that is not offered is unticked as well as disabled, so OnOK reads it as false without
// consulting the offer again.
void Offer(wxCheckBox& box, bool offered)
{
    box.Enable(offered);
    box.SetValue(offered);
}

} // namespace

CKdAutoSelectExchangeDialog::CKdAutoSelectExchangeDialog(Mode mode, const AutoSelectLines::Kinds& offered)
    : CKdDialog(nullptr, &LoadDialogsXrc, kResource), kinds_(offered)
{
    const bool import = mode == Mode::Import;
    SetTitle(wxString::FromUTF8(import ? "Импорт" : "Экспорт"));
    Control(kLabel).SetLabel(wxString::FromUTF8(import ? "Импортировать из файла:" : "Экспортировать в файл:"));
    Offer(Control(kDirectors), offered.directors);
    Offer(Control(kMovies), offered.movies);
    Offer(Control(kPatterns), offered.patterns);
    FitDialog(*this);
    Centre();
}

void CKdAutoSelectExchangeDialog::OnOK()
{
    kinds_ = {Control(kDirectors).GetValue(), Control(kMovies).GetValue(), Control(kPatterns).GetValue()};
    EndModal(wxID_OK);
}

XrcLayout CKdAutoSelectExchangeDialog::LayoutLookups()
{
    return {&LoadDialogsXrc, kResource, "wxDialog", {kLabel, kDirectors, kMovies, kPatterns}};
}
