#pragma once
// Dialog 260, "Выбор фильтра": the export filters of "Filters\Export" with
// adding, changing and removing, the selected filter's description, and
// "Применить", which refuses a filter that passes no programme of the run's
// days and otherwise stores the list and moves the selected filter into the
// run (ExportFilterList). "Отменить" leaves the settings and the run.

#include "printing/windows/FilterListFields.h"
#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"

struct ExportParams;

class CKdPrintFilterDialog : public CKdDialog {
public:
    static inline const XrcControl<wxListBox>& kList = FilterListFields::kList;
    static inline const XrcControl<wxButton>& kChange = FilterListFields::kChange;
    static inline const XrcControl<wxButton>& kRemove = FilterListFields::kRemove;

    using FilterEditor = FilterListFields::FilterEditor;

    // The run and the settings are borrowed; the design files come from the
    // folders.
    CKdPrintFilterDialog(ExportParams& params, kd::SettingsStore& settings, HtmlFolders folders, FilterEditor editor,
                         wxWindow* parent);

    const ExportFilterList& GetList() const { return fields_.GetList(); }
    const WebViewPane& GetDescriptionPane() const { return fields_.GetDescriptionPane(); }

    static XrcLayout LayoutLookups();

private:
    void OnOK() override;

    FilterListFields fields_;
};
