#pragma once
// Dialog 259, "Выбор шаблона": the print templates of the Print folder with
// the chosen one's output modes and page formats and the grouping; on
// "Применить" the run takes the chosen template (PrintTemplateChoice).

#include <string>

#include "printing/windows/PrintTemplateFields.h"
#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"

struct ExportParams;

class CKdPrintTemplateDialog : public CKdDialog {
public:
    static inline const XrcControl<wxListBox>& kList = PrintTemplateFields::kList;
    static inline const XrcControl<wxChoice>& kModes = PrintTemplateFields::kModes;
    static inline const XrcControl<wxChoice>& kGrouping = PrintTemplateFields::kGrouping;
    static inline const XrcControl<wxChoice>& kLayouts = PrintTemplateFields::kLayouts;

    // The run is borrowed; the templates come from the folder (a Windows-1251
    // path ending in a separator).
    CKdPrintTemplateDialog(ExportParams& params, const std::string& folder, wxWindow* parent);

    static XrcLayout LayoutLookups();

private:
    void OnOK() override;

    PrintTemplateFields fields_;
};
