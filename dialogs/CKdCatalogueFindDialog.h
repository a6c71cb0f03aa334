#pragma once
// Dialog 268, "Поиск": what to look for in the encyclopedia and where (films,
// persons or companies); the pattern field offers the patterns of earlier
// searches ("Patterns\Catalogue"), and a new one joins them on "Поиск".

#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/combobox.h>

#include "dialogs/SearchPatternField.h"
#include "dialogs/logic/CatalogueSearch.h"
#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"

namespace kd {
class SettingsStore;
}

class CKdCatalogueFindDialog : public CKdDialog {
public:
    static inline const XrcControl<wxComboBox> kPattern {"ID_1243"};
    static inline const XrcControl<wxChoice> kScope {"ID_1107"};

    // The search's kind is the view mode the scope is chosen by.
    CKdCatalogueFindDialog(kd::SettingsStore& settings, int viewMode, wxWindow* parent);

    // After "Поиск": the pattern and the view mode of the scope (-1 for none).
    const CatalogueSearch& GetSearch() const { return search_; }

    static XrcLayout LayoutLookups();

private:
    void OnOK() override;

    SearchPatternField pattern_;
    CatalogueSearch search_;
};
