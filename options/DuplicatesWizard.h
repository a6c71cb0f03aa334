#pragma once
// The repeat-broadcast search wizard on the wizard sheet: the intro, search
// and result pages over the opener's record. It runs modally and says
// whether it ended with Finish; the opener reads the record afterwards.

#include <functional>
#include <vector>

#include "ui/XrcLayout.h"

class CKdPropertySheet;
class wxWindow;
struct DuplicatesWizardContext;

namespace kd {
class JobBridge;
class ModelLock;
} // namespace kd

class DuplicatesWizard {
public:
    struct Services {
        kd::JobBridge& bridge;
        kd::ModelLock& modelLock;
        // Runs the sheet; empty: ShowModal. Tests drive the pages here.
        std::function<int(CKdPropertySheet&)> runDialog;
    };

    static bool Run(wxWindow* parent, DuplicatesWizardContext& context, const Services& services);

    static std::vector<XrcLayout> LayoutLookups();
};
