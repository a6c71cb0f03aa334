#pragma once
// The kernel step of start-up: the kernel is read (or made through the
// module update wizard), and on a first start, or when the kernel could not
// be used, the quick-start wizard asks for the connection type, categories
// and genres. Staged module updates are installed once the kernel stands.

class CKdApp;
class QuickStartWizard;
class StagedModuleVerifier;
class UpdateWizardRunner;

class KernelPreparation {
public:
    // The collaborators are not owned and must outlive the preparation.
    KernelPreparation(CKdApp& app, UpdateWizardRunner& updateWizard, QuickStartWizard& quickStart,
                      const StagedModuleVerifier& verifier);

    // False when start-up must fail (the quick-start wizard was not
    // finished). quickStartFinished tells whether the quick-start wizard ran
    // and finished.
    bool PrepareKernel(bool& quickStartFinished);

private:
    CKdApp& app_;
    UpdateWizardRunner& updateWizard_;
    QuickStartWizard& quickStart_;
    const StagedModuleVerifier& verifier_;
};
