#pragma once
// The print template choice as the print preview's template dialog and the
// print wizard's template page show it, on whichever window holds it: the
// print templates of the Print folder, the chosen one's modes and page
// formats, and the grouping. The rules are PrintTemplateChoice's.

#include <optional>
#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/listbox.h>

#include "printing/PrintTemplateChoice.h"
#include "ui/XrcLayout.h"

struct ExportParams;

class PrintTemplateFields {
public:
    static inline const XrcControl<wxListBox> kList {"ID_1205"};
    static inline const XrcControl<wxChoice> kModes {"ID_1295"};
    static inline const XrcControl<wxChoice> kGrouping {"ID_1296"};
    static inline const XrcControl<wxChoice> kLayouts {"ID_1169"};

    // The templates come from the folder (a Windows-1251 path ending in a
    // separator); the run is borrowed.
    PrintTemplateFields(wxWindow& host, ExportParams& params, std::string folder);

    // The folder's templates loaded again, the run's choice selected.
    void Show();
    // PrintTemplateChoice::Apply of what is shown.
    std::optional<PrintChoiceRefusal> Apply();

    static std::vector<XrcLookup> Lookups();

private:
    // The selected template's modes and page formats as the choice holds
    // them.
    void ShowTemplate();

    wxWindow& host_;
    ExportParams& params_;
    const std::string folder_;
    std::optional<PrintTemplateChoice> choice_;
};
