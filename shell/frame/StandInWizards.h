#pragma once
// The wizards of start-up and of File New until their pages are built: the
// quick start asks only to start, the module update says that no kernel is
// there, and the new database asks only for the file.

#include "shell/DocumentWizards.h"
#include "shell/QuickStartWizard.h"
#include "shell/UpdateWizardRunner.h"

#include <filesystem>

class StandInWizards : public DocumentWizards, public QuickStartWizard, public UpdateWizardRunner {
public:
    // New databases are offered in that folder.
    explicit StandInWizards(std::filesystem::path databasesFolder) : databasesFolder_(std::move(databasesFolder)) {}

    bool RunUpdateWizard(CKdKernel& kernel) override;
    bool RunNewDatabaseWizard(NewDatabase& choice) override;
    bool Run(SetupWizardContext& context) override;

private:
    std::filesystem::path databasesFolder_;
};
