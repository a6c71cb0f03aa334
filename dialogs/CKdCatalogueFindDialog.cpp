/*
 * Asks for a search pattern and a scope. The choice is filled in the order of
 * CatalogueSearchScope::Entries, so a row number doubles as an index there: the constructor turns
 * the view mode into a row, and OnOK turns the row back into a view mode.
 */
#include "dialogs/CKdCatalogueFindDialog.h"

#include <wx/sizer.h>

#include "dialogs/DialogTexts.h"
#include "dialogs/DialogsXrc.h"
#include "dialogs/logic/CatalogueSearchScope.h"

CKdCatalogueFindDialog::CKdCatalogueFindDialog(kd::SettingsStore& settings, int viewMode, wxWindow* parent)
    : CKdDialog(parent, &LoadDialogsXrc, "dlg_268", dialog_texts::kCatalogueFindHelp),
      pattern_(Control(kPattern), settings, PatternHistory::kCatalogueSection, {})
{
    search_.kind = viewMode;
    wxChoice& scope = Control(kScope);
    for (const CatalogueSearchScope::Entry& entry : CatalogueSearchScope::Entries())
        scope.Append(wxString::FromUTF8(entry.title));
    // A view mode without an entry leaves the choice unselected, and OnOK then yields -1 unless
    // the user picks a row.
    if (const std::optional<std::size_t> chosen = CatalogueSearchScope::EntryFor(viewMode))
        scope.SetSelection(static_cast<int>(*chosen));
    GetSizer()->SetSizeHints(this);
    Control(kPattern).SetFocus();
    CentreOnParent();
}

void CKdCatalogueFindDialog::OnOK()
{
    // Without a confirmed pattern the dialog stays open and the search keeps its earlier values.
    const std::optional<std::string> pattern = pattern_.Confirm();
    if (!pattern)
        return;
    search_.pattern = *pattern;
    const int chosen = Control(kScope).GetSelection();
    search_.kind = chosen == wxNOT_FOUND ? -1 : CatalogueSearchScope::Entries()[static_cast<std::size_t>(chosen)].viewMode;
    EndDialog(wxID_OK);
}

XrcLayout CKdCatalogueFindDialog::LayoutLookups()
{
    return {&LoadDialogsXrc, "dlg_268", "wxDialog", {kPattern, kScope}};
}
