#pragma once
// Dialog 188, "Поиск": what to look for in the programmes, where (one of the
// grid's filter tabs) and how; the pattern field offers the patterns of
// earlier searches ("Patterns\Topic"), and a new one joins them on
// "Поиск".

#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>

#include "dialogs/SearchPatternField.h"
#include "dialogs/logic/ProgrammeSearch.h"
#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"

namespace kd {
class SettingsStore;
}

class CKdTopicFindDialog : public CKdDialog {
public:
    static inline const XrcControl<wxComboBox> kPattern {"ID_1243"};
    static inline const XrcControl<wxChoice> kScope {"ID_1042"};
    static inline const XrcControl<wxCheckBox> kWholeWord {"ID_1098"};
    static inline const XrcControl<wxCheckBox> kCurrentWindowOnly {"ID_1099"};
    static inline const XrcControl<wxCheckBox> kIgnoreReviews {"ID_1101"};
    static inline const XrcControl<wxCheckBox> kBackwards {"ID_1100"};

    // The scopes' display texts (Windows-1251); the search's filter is the
    // scope chosen first (the first one for -1).
    CKdTopicFindDialog(kd::SettingsStore& settings, ProgrammeSearch search,
                       const std::vector<std::string>& scopes, wxWindow* parent);

    // After "Поиск".
    const ProgrammeSearch& GetSearch() const { return search_; }

    static XrcLayout LayoutLookups();

private:
    void OnOK() override;

    ProgrammeSearch search_;
    SearchPatternField pattern_;
};
