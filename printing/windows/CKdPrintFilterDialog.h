#pragma once
// Dialog 260, "Выбор фильтра": the export filters of "Filters\Export" with
// adding, changing and removing, the selected filter's description, and
// "Применить", which refuses a filter that passes no programme of the run's
// days and otherwise stores the list and moves the selected filter into the
// run (ExportFilterList). "Отменить" leaves the settings and the run.

#include <functional>

#include <wx/button.h>
#include <wx/html/htmlwin.h>
#include <wx/listbox.h>

#include "core/HtmlDocument.h"
#include "dialogs/CKdDialog.h"
#include "dialogs/XrcLayout.h"
#include "printing/ExportFilterList.h"
#include "printing/windows/HtmlWindowPane.h"

struct ExportParams;

namespace kd {
class SettingsStore;
}

class CKdPrintFilterDialog : public CKdDialog {
public:
    static inline const XrcControl<wxListBox> kList {"ID_1042"};
    static inline const XrcControl<wxButton> kAdd {"ID_1040"};
    static inline const XrcControl<wxButton> kChange {"ID_1041"};
    static inline const XrcControl<wxButton> kRemove {"ID_7"};
    static inline const XrcControl<wxHtmlWindow> kDescription {"ID_1133"};

    // The filter editor in its export mode: true when the user confirmed
    // the filter it changed.
    using FilterEditor = std::function<bool(CKdFilter& filter, wxWindow* parent)>;

    // The run and the settings are borrowed; the design files come from the
    // folders.
    CKdPrintFilterDialog(ExportParams& params, kd::SettingsStore& settings, HtmlFolders folders, FilterEditor editor,
                         wxWindow* parent);

    const ExportFilterList& GetList() const { return list_; }

    static XrcLayout LayoutLookups();

private:
    void OnOK() override;
    void FillList();
    // The selected filter's description and the buttons that need one.
    void ShowSelection();
    void OnAdd();
    void OnChange();
    void OnRemove();

    ExportParams& params_;
    kd::SettingsStore& settings_;
    const HtmlFolders folders_;
    const FilterEditor editor_;
    ExportFilterList list_;
    HtmlWindowPane pane_;
};
