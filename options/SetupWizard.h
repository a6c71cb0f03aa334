#pragma once
// The first-run setup wizard on the wizard sheet: welcome, connection type,
// categories and genres on the opener's context, with its Finish caption,
// help topic and cancel question. It runs modally and says whether it was
// finished; Finish has then written the connection type, the sources'
// settings and the view filters.

#include <vector>

#include "options/SetupWizardServices.h"
#include "ui/XrcLayout.h"

class wxWindow;
struct SetupWizardContext;

class SetupWizard {
public:
    static bool Run(wxWindow* parent, SetupWizardContext& context, const SetupWizardServices& services);

    // The layouts of every page with the controls the pages look up.
    static std::vector<XrcLayout> LayoutLookups();
};
