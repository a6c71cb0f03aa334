#pragma once
// Window 240, "Фильм": a favourite film's title and its directors, each
// added or changed in the director editor and placed so that no director is
// listed twice. The film changes only when the user confirms; a cancelled
// editor leaves it as it was.

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "dialogs/logic/AusMovieEditorModel.h"
#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"

class CKdAusMovie;

class CKdAusMovieDialog : public CKdDialog {
public:
    static inline const XrcControl<wxTextCtrl> kTitle {"ID_1023"};
    static inline const XrcControl<wxListBox> kDirectors {"ID_1092"};
    static inline const XrcControl<wxButton> kAdd {"ID_1221"};
    static inline const XrcControl<wxButton> kChange {"ID_1222"};
    static inline const XrcControl<wxButton> kRemove {"ID_1223"};

    CKdAusMovieDialog(CKdAusMovie& movie, wxWindow* parent);

    static XrcLayout LayoutLookups();

private:
    void OnAdd();
    void OnChange();
    void OnRemove();
    void OnOK() override;
    // The list box, its selection and the buttons as the model has them.
    void ShowLines();
    // The notice for a director the list already names.
    void Report(DirectorLinePlacement::Kind kind);

    CKdAusMovie& movie_;
    AusMovieEditorModel model_;
};
