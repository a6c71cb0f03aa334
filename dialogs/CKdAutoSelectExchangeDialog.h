#pragma once
// Window 282: which auto-selection lists an import takes from an exchange
// file, or an export writes into one. A box is offered and ticked when its
// list is there (in the file to import, not empty for an export); after
// "Выполнить" the kinds hold the boxes' states. No parent, no help.

#include <wx/checkbox.h>
#include <wx/stattext.h>

#include "core/AutoSelectLines.h"
#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"

class CKdAutoSelectExchangeDialog : public CKdDialog {
public:
    static inline const XrcControl<wxStaticText> kLabel {"ID_1069"};
    static inline const XrcControl<wxCheckBox> kDirectors {"ID_1092"};
    static inline const XrcControl<wxCheckBox> kMovies {"ID_1331"};
    static inline const XrcControl<wxCheckBox> kPatterns {"ID_1354"};

    enum class Mode { Export = 0, Import = 1 };

    CKdAutoSelectExchangeDialog(Mode mode, const AutoSelectLines::Kinds& offered);

    const AutoSelectLines::Kinds& GetKinds() const { return kinds_; }

    static XrcLayout LayoutLookups();

private:
    void OnOK() override;

    AutoSelectLines::Kinds kinds_;
};
