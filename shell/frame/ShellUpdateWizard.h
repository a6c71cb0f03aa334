#pragma once
// The module update wizard of the running program: its update job is made
// like the program's own for the wizard's page, and the kernel it delivers
// is taken over as the main frame takes one over.

#include "shell/UpdateWizardRunner.h"

class KadrumShell;

class ShellUpdateWizard : public UpdateWizardRunner {
public:
    explicit ShellUpdateWizard(KadrumShell& shell) : shell_(shell) {}

    bool RunUpdateWizard(CKdKernel& kernel) override;

private:
    KadrumShell& shell_;
};
