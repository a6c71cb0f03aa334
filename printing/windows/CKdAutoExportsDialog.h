#pragma once
// Dialog 287, "Планировщик экспорта": the scheduled exports of the open
// database with the description of the selected one, adding, changing and
// removing entries (AutoExportPlanner). The list is changed in place; the
// caller stores it on "Запомнить" and reads it again otherwise.

#include <wx/button.h>
#include <wx/listbox.h>

#include "core/HtmlDocument.h"
#include "dialogs/WebViewPane.h"
#include "printing/AutoExportPlanner.h"
#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"

class CKdAutoExportsDialog : public CKdDialog {
public:
    static inline const XrcControl<wxListBox> kList {"ID_1458"};
    static inline const XrcControl<wxButton> kAdd {"ID_1459"};
    static inline const XrcControl<wxButton> kChange {"ID_1460"};
    static inline const XrcControl<wxButton> kRemove {"ID_1461"};
    // The place of the description's browser pane.
    static constexpr const char* kDescription = "ID_1133";

    // The list, the kernel and the base are borrowed; the templates come
    // from the folder (Windows-1251, ending in a separator).
    CKdAutoExportsDialog(AutoExportPlanner::List& list, const CKdKernel* kernel, const CKdBase* base,
                         const std::string& templateFolder, kd::SettingsStore& settings, HtmlFolders folders,
                         wxWindow* parent);

    const AutoExportPlanner& GetPlanner() const { return planner_; }
    const WebViewPane& GetDescriptionPane() const { return pane_; }

    static XrcLayout LayoutLookups();

private:
    void FillList();
    void ShowSelection();
    void OnAdd();
    void OnChange();
    void OnRemove();

    const CKdKernel* kernel_;
    const CKdBase* base_;
    kd::SettingsStore& settings_;
    const HtmlFolders folders_;
    AutoExportPlanner planner_;
    WebViewPane pane_;
};
