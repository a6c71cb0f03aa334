#pragma once
// Dialog 259, "Выбор шаблона": the print templates of the Print folder with
// the chosen one's output modes and page formats and the grouping; on
// "Применить" the run takes the chosen template (PrintTemplateChoice).

#include <string>

#include <wx/choice.h>
#include <wx/listbox.h>

#include "dialogs/CKdDialog.h"
#include "dialogs/XrcLayout.h"
#include "printing/PrintTemplateChoice.h"

struct ExportParams;

class CKdPrintTemplateDialog : public CKdDialog {
public:
    static inline const XrcControl<wxListBox> kList {"ID_1205"};
    static inline const XrcControl<wxChoice> kModes {"ID_1295"};
    static inline const XrcControl<wxChoice> kGrouping {"ID_1296"};
    static inline const XrcControl<wxChoice> kLayouts {"ID_1169"};

    // The run is borrowed; the templates come from the folder (a Windows-1251
    // path ending in a separator).
    CKdPrintTemplateDialog(ExportParams& params, const std::string& folder, wxWindow* parent);

    static XrcLayout LayoutLookups();

private:
    void OnOK() override;
    // The selected template's modes and page formats as the choice holds
    // them.
    void ShowTemplate();

    ExportParams& params_;
    PrintTemplateChoice choice_;
};
