#pragma once
// Dialog 165, "Фильтры": the view filters, the tabs of the programme grid,
// with adding, changing, removing and moving them, and the description of
// the selected filter beside the list (FilterListEditor holds the rules).
// Opening stores the list as it stands; "Запомнить" stores the edited list
// and refuses an empty one; "Отменить" leaves the stored list as it was on
// opening. The caller reads the filters back from the settings either way.

#include <functional>
#include <memory>

#include <wx/button.h>
#include <wx/listbox.h>

#include "core/HtmlDocument.h"
#include "dialogs/WebViewPane.h"
#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"
#include "views/logic/FilterListEditor.h"

class CKdBase;
class CKdKernel;

namespace kd {
class SettingsStore;
}

class CKdFiltersDialog : public CKdDialog {
public:
    static inline const XrcControl<wxListBox> kList {"ID_1042"};
    static inline const XrcControl<wxButton> kUp {"ID_1043"};
    static inline const XrcControl<wxButton> kDown {"ID_1044"};
    static inline const XrcControl<wxButton> kAdd {"ID_1040"};
    static inline const XrcControl<wxButton> kChange {"ID_1041"};
    static inline const XrcControl<wxButton> kRemove {"ID_7"};
    static constexpr const char* kDescription = "ID_1133";

    // The filter editor in its view mode: true when the user confirmed the
    // filter it changed.
    using FilterEditor = std::function<bool(CKdFilter& filter, wxWindow* parent)>;

    // The kernel and the database give the descriptions their titles;
    // either may be absent.
    CKdFiltersDialog(kd::SettingsStore& settings, const CKdKernel* kernel, const CKdBase* database,
                     HtmlFolders folders, FilterEditor editor, wxWindow* parent);
    ~CKdFiltersDialog() override;

    const FilterListEditor& GetModel() const { return model_; }
    const WebViewPane& GetDescriptionPane() const { return *description_; }

    static XrcLayout LayoutLookups();

private:
    void FillList();
    // The list is as wide as its longest title.
    void WidenListToTitles();
    void ShowSelection();
    void OnAdd();
    void OnChange();
    void OnRemove();
    void OnMove(bool down);
    void OnOK() override;

    const CKdKernel* kernel_;
    const CKdBase* database_;
    HtmlFolders folders_;
    FilterEditor editor_;
    FilterListEditor model_;
    std::unique_ptr<WebViewPane> description_;
};
