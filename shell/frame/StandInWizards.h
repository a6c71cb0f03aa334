#pragma once
// The wizards of start-up and of File New until their pages are built: the
// quick start asks only to start and then writes the default view filters
// from the preset choices, the module update hands over to the program's
// own wizard (and, until that is set, says that no kernel is there), and the
// new database asks only for the file.

#include "shell/DocumentFileDialogs.h"
#include "shell/DocumentWizards.h"
#include "shell/QuickStartWizard.h"
#include "shell/UpdateWizardRunner.h"

namespace kd {
class SettingsStore;
}

class StandInWizards : public DocumentWizards, public QuickStartWizard, public UpdateWizardRunner {
public:
    // The new database's file is asked for with the Save As dialog; the
    // view filters go to the settings.
    StandInWizards(DocumentFileDialogs& files, kd::SettingsStore& settings) : files_(files), settings_(settings) {}

    // The module update runs the program's own wizard once it is set.
    void SetUpdateWizard(UpdateWizardRunner* wizard) { updateWizard_ = wizard; }
    bool RunUpdateWizard(CKdKernel& kernel) override;
    bool RunNewDatabaseWizard(NewDatabase& choice) override;
    bool Run(SetupWizardContext& context) override;

private:
    DocumentFileDialogs& files_;
    kd::SettingsStore& settings_;
    UpdateWizardRunner* updateWizard_ = nullptr;
};
