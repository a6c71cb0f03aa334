/*
 * Shows a ProgrammeSearch in the controls and, on confirmation, writes the controls back into the
 * same object. OnOK checks the scope, then the pattern, and copies the fields only when both pass.
 * A refused check leaves the dialog open and search_ as it was.
 */
#include "dialogs/CKdTopicFindDialog.h"

#include <utility>

#include <wx/sizer.h>

#include "core/ShowMessageBox.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/DialogsXrc.h"
#include "platform/text/Cp1251.h"
#include "ui/WxText.h"

// pattern_ starts from search_.pattern, which works because search_ is declared first and so is
// initialised first.
CKdTopicFindDialog::CKdTopicFindDialog(kd::SettingsStore& settings, ProgrammeSearch search,
                                       const std::vector<std::string>& scopes, wxWindow* parent)
    : CKdDialog(parent, &LoadDialogsXrc, "dlg_188", dialog_texts::kTopicFindHelp), search_(std::move(search)),
      pattern_(Control(kPattern), settings, PatternHistory::kTopicSection, search_.pattern)
{
    wxChoice& scope = Control(kScope);
    for (const std::string& entry : scopes)
        scope.Append(ToWx(entry));
    // A filter of -1 picks the first scope. An index past the end, such as 4 with three scopes,
    // selects nothing, and OnOK then refuses until the user chooses one.
    const int chosen = search_.filter < 0 ? 0 : search_.filter;
    if (chosen < static_cast<int>(scopes.size()))
        scope.SetSelection(chosen);
    Control(kWholeWord).SetValue(search_.wholeWord);
    Control(kCurrentWindowOnly).SetValue(search_.currentWindowOnly);
    Control(kIgnoreReviews).SetValue(search_.ignoreReviews);
    Control(kBackwards).SetValue(search_.backwards);
    GetSizer()->SetSizeHints(this);
    Control(kPattern).SetFocus();
    CentreOnParent();
}

void CKdTopicFindDialog::OnOK()
{
    wxChoice& scope = Control(kScope);
    if (scope.GetSelection() == wxNOT_FOUND) {
        ShowMessageBox(kd::Utf8ToCp1251(dialog_texts::kNoScope), kMbIconExclamation);
        scope.SetFocus();
        return;
    }
    // Comes after the scope check, so a missing scope ends the attempt before the pattern is
    // handled.
    const std::optional<std::string> pattern = pattern_.Confirm();
    if (!pattern)
        return;
    search_.pattern = *pattern;
    search_.filter = scope.GetSelection();
    search_.wholeWord = Control(kWholeWord).GetValue();
    search_.currentWindowOnly = Control(kCurrentWindowOnly).GetValue();
    search_.ignoreReviews = Control(kIgnoreReviews).GetValue();
    search_.backwards = Control(kBackwards).GetValue();
    EndDialog(wxID_OK);
}

XrcLayout CKdTopicFindDialog::LayoutLookups()
{
    return {&LoadDialogsXrc,
            "dlg_188",
            "wxDialog",
            {kPattern, kScope, kWholeWord, kCurrentWindowOnly, kIgnoreReviews, kBackwards}};
}
