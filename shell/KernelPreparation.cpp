#include "shell/KernelPreparation.h"

#include <cstdint>
#include <vector>

#include "shell/CKdApp.h"
#include "shell/QuickStartWizard.h"
#include "shell/RegistrySettings.h"

namespace rs = RegistrySettings;

namespace {

// The categories the wizard offers chosen. Those of the view filters that
// hold nothing but categories belong here; the filters cannot be read back
// from the settings yet, so existing filters get the first-start choice too.
std::vector<std::uint8_t> PresetCategories() { return {1, 10, 4, 12}; }

} // namespace

KernelPreparation::KernelPreparation(CKdApp& app, UpdateWizardRunner& updateWizard, QuickStartWizard& quickStart,
                                     const StagedModuleVerifier& verifier)
    : app_(app), updateWizard_(updateWizard), quickStart_(quickStart), verifier_(verifier)
{
}

bool KernelPreparation::PrepareKernel(bool& quickStartFinished)
{
    quickStartFinished = false;
    kd::SettingsStore& settings = app_.GetSettings();
    const bool kernelRead = app_.LoadKernel(updateWizard_);
    const int viewFilters = rs::NumViewFilters.Read(settings);
    if (kernelRead && viewFilters > 0) {
        app_.InstallPendingUpdates(verifier_);
        return true;
    }

    SetupWizardContext context;
    context.kernel = app_.GetKernel().get();
    context.categories = PresetCategories();
    context.connectionType = static_cast<std::uint16_t>(rs::ConnectionType.Read(settings));
    if (!quickStart_.Run(context))
        return false;
    rs::ConnectionType.Write(settings, context.connectionType);
    app_.InstallPendingUpdates(verifier_);
    quickStartFinished = true;
    return true;
}
