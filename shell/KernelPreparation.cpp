#include "shell/KernelPreparation.h"

#include <cstdint>
#include <vector>

#include "core/RegistrySettings.h"
#include "shell/CKdApp.h"
#include "shell/CategoryFilterIds.h"
#include "shell/QuickStartWizard.h"
#include "views/logic/CKdFilter.h"

namespace rs = RegistrySettings;

namespace {

// The categories the wizard offers chosen: with no view filters at all the
// usual four; otherwise those of the ids 1, 2, 3 and 10 that the view
// filters restricting nothing but categories hold, each once, in the order
// met.
std::vector<std::uint8_t> PresetCategories(const kd::SettingsStore& settings)
{
    const std::vector<CKdFilter> filters = CKdFilter::LoadListFromRegistry(settings, CKdFilter::kViewSection);
    if (filters.empty())
        return {1, 10, 4, 12};
    return CategoryFilterIds(filters);
}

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
    context.categories = PresetCategories(settings);
    context.connectionType = static_cast<std::uint16_t>(rs::ConnectionType.Read(settings));
    if (!quickStart_.Run(context))
        return false;
    rs::ConnectionType.Write(settings, context.connectionType);
    app_.InstallPendingUpdates(verifier_);
    quickStartFinished = true;
    return true;
}
