#pragma once
// The wizards of start-up and of File New: the setup wizard and the
// new-database wizard on the program once it is attached, and the module
// update through the program's own wizard once it is set (until then it says
// that no kernel is there).

#include "options/logic/ExchangeFileReading.h"
#include "shell/DocumentFileDialogs.h"
#include "shell/DocumentWizards.h"
#include "shell/QuickStartWizard.h"
#include "shell/UpdateWizardRunner.h"

class KadrumShell;

namespace kd {
class SettingsStore;
}

class ProgramWizards : public DocumentWizards, public QuickStartWizard, public UpdateWizardRunner {
public:
    // The new database's file is asked for with the Save As dialog; the
    // view filters go to the settings.
    ProgramWizards(DocumentFileDialogs& files, kd::SettingsStore& settings) : files_(files), settings_(settings) {}

    // The running program whose kernel, encyclopedia, folders and jobs the
    // wizards use.
    void Attach(KadrumShell& shell) { shell_ = &shell; }

    // The module update runs the program's own wizard once it is set.
    void SetUpdateWizard(UpdateWizardRunner* wizard) { updateWizard_ = wizard; }
    bool RunUpdateWizard(CKdKernel& kernel) override;
    bool RunNewDatabaseWizard(NewDatabase& choice) override;
    bool Run(SetupWizardContext& context) override;

private:
    DocumentFileDialogs& files_;
    kd::SettingsStore& settings_;
    KadrumShell* shell_ = nullptr;
    ExchangeFileReading exchangeFiles_;
    UpdateWizardRunner* updateWizard_ = nullptr;
};
