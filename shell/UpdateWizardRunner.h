#pragma once
// Runs the module update wizard on a kernel: the first start, a kernel file
// that cannot be read, a database naming channels the kernel does not know.

class CKdKernel;

class UpdateWizardRunner {
public:
    virtual ~UpdateWizardRunner() = default;

    // True when the wizard ended with Finish.
    virtual bool RunUpdateWizard(CKdKernel& kernel) = 0;
};
