#pragma once
// The module update wizard on the wizard sheet: the intro, update and new
// version pages over the opener's record. It runs modally and is finished
// only after an update that ended well.

#include <vector>

#include "ui/XrcLayout.h"

class wxWindow;
struct UpdateWizardContext;
struct UpdateWizardServices;

class UpdateWizard {
public:
    static bool Run(wxWindow* parent, UpdateWizardContext& context, const UpdateWizardServices& services);

    static std::vector<XrcLayout> LayoutLookups();
};
