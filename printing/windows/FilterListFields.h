#pragma once
// The export filter list as the print preview's filter dialog and the
// wizards' filter page show it, on whichever window holds it: the filters
// of "Filters\Export" with adding, changing and removing, and the selected
// filter's description. The rules are ExportFilterList's.

#include <functional>
#include <optional>
#include <vector>

#include <wx/button.h>
#include <wx/listbox.h>

#include "core/HtmlDocument.h"
#include "dialogs/WebViewPane.h"
#include "printing/ExportFilterList.h"
#include "ui/XrcLayout.h"

struct ExportParams;

class FilterListFields {
public:
    static inline const XrcControl<wxListBox> kList {"ID_1042"};
    static inline const XrcControl<wxButton> kAdd {"ID_1040"};
    static inline const XrcControl<wxButton> kChange {"ID_1041"};
    static inline const XrcControl<wxButton> kRemove {"ID_7"};
    // The place of the description's browser pane.
    static constexpr const char* kDescription = "ID_1133";

    // The filter editor in its export mode: true when the user confirmed
    // the filter it changed.
    using FilterEditor = std::function<bool(CKdFilter& filter, wxWindow* parent)>;

    // The run and the settings are borrowed; the design files come from the
    // folders.
    FilterListFields(wxWindow& host, ExportParams& params, kd::SettingsStore& settings, HtmlFolders folders,
                     FilterEditor editor);

    const ExportFilterList& GetList() const { return list_; }
    const WebViewPane& GetDescriptionPane() const { return pane_; }

    // The section's filters (the default export filters made when there is
    // none), the run's line selected.
    void Show();
    // ExportFilterList::Apply with the busy cursor.
    std::optional<PrintChoiceRefusal> Apply(bool checkProgrammes);
    // The list into the section, and the run without a filter.
    void SaveAndDropFilter();

    static std::vector<XrcLookup> Lookups();

private:
    void FillList();
    // The selected filter's description and the buttons that need one.
    void ShowSelection();
    void OnAdd();
    void OnChange();
    void OnRemove();

    wxWindow& host_;
    ExportParams& params_;
    kd::SettingsStore& settings_;
    const HtmlFolders folders_;
    const FilterEditor editor_;
    ExportFilterList list_;
    WebViewPane pane_;
};
