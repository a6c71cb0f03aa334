#pragma once
// What the setup wizard's pages need of the program: the settings the
// Finish writes, the writing of the sources' settings and, for tests, the
// running of the sheet.

#include <functional>

#include "platform/settings/SettingsStore.h"

class CKdPropertySheet;

struct SetupWizardServices {
    kd::SettingsStore* settings = nullptr;
    std::function<void()> saveExpertSettings;
    // Runs the sheet (tests drive it); ShowModal without.
    std::function<int(CKdPropertySheet&)> runDialog;
};
