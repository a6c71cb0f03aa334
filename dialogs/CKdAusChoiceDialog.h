#pragma once
// Windows 264, 265 and 277: the films, the directors or the programme titles
// of the grid's selected rows, offered for the database's auto-selection
// lists. Each candidate is checked to begin with; "Редактировать" edits the
// selected one (film editor, director editor or the input dialog) without
// touching the database; "Запомнить" adds the checked ones to their list and
// needs one checked. The caller pauses the jobs while it is open.

#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checklst.h>

#include "dialogs/AusEntryEditors.h"
#include "dialogs/logic/AutoSelectChoice.h"
#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"

class CKdBase;

class CKdAusChoiceDialog : public CKdDialog {
public:
    using Kind = AutoSelectChoice::Kind;

    static inline const XrcControl<wxButton> kEdit {"ID_3"};

    // The candidates in Windows-1251; the encyclopedia mode is that of the
    // views (no editing of films and directors there).
    CKdAusChoiceDialog(Kind kind, const std::vector<std::string>& candidates, CKdBase& database,
                       bool encyclopediaMode, AusEntryEditors editors, wxWindow* parent);

    wxCheckListBox& GetList() const;
    const AutoSelectChoice& GetChoice() const { return choice_; }

    static XrcLayout LayoutLookups(Kind kind);

private:
    void OnOK() override;
    void Fill();
    void Edit();
    void RefreshButtons();

    AutoSelectChoice choice_;
    CKdBase& database_;
    bool encyclopediaMode_;
    AusEntryEditors editors_;
};
