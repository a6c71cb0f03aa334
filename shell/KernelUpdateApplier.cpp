/*
 * Merges a downloaded kernel into the running one on the spot, so holders of the current kernel
 * object keep it. ApplyUpdatedKernel pauses the jobs, takes over the data or just the pending
 * expert values, releases the download, installs the image library, saves, and resumes the jobs.
 * Replace does the merging and the clean-up that depends on it.
 */
#include "shell/KernelUpdateApplier.h"

#include <filesystem>
#include <utility>

#include "core/CKdBase.h"
#include "core/CKdBinaryExpert.h"
#include "core/CKdKernel.h"
#include "core/CKdTopic.h"
#include "platform/text/Cp1251.h"
#include "shell/CKdApp.h"
#include "shell/CKdDocument.h"
#include "shell/BusyScope.h"

KernelUpdateApplier::KernelUpdateApplier(CKdApp& app, Processes& processes, const CKdDocument& document,
                                         const StagedModuleVerifier& verifier, MainWindow* window)
    : app_(app), processes_(processes), document_(document), verifier_(verifier), window_(window)
{
}

void KernelUpdateApplier::ApplyUpdatedKernel(std::unique_ptr<CKdKernel> downloaded)
{
    const std::shared_ptr<CKdKernel> kernel = app_.GetKernel();
    // Returns before the pause, so there is nothing to resume.
    if (!kernel || !downloaded)
        return;

    processes_.PauseProcesses(true);
    bool replaced = false;
    if (!kernel->IsEqual(*downloaded))
        replaced = Replace(*kernel, *downloaded);
    else
        // The update job leaves its new values of the shared experts
        // pending, and a download that is otherwise equal still carries them.
        downloaded->ApplyExpertUpdates();
    // The experts it still lists are the kernel's own.
    downloaded->GetExperts().clear();
    downloaded.reset();

    // The installation is tried with or without a window; only rebuilding the image lists needs
    // one.
    if (kernel->InstallImagesLibrary(kd::Cp1251ToUtf8(app_.GetCacheFolder()), kd::Cp1251ToUtf8(app_.GetLibsFolder()),
                                     verifier_) &&
        window_ != nullptr)
        window_->CreateImageLists();
    // The kernel is saved only when its data changed, but the expert settings always, as an equal
    // download may still have brought new expert values.
    if (replaced)
        app_.SaveKernel();
    app_.SaveExpertSettings();

    if (window_ != nullptr && NeedsNewChannelsAlert(*kernel))
        window_->RaiseNewChannelsAlert();
    // Resumed even without a main window, so the pause above never outlives
    // the hand-over.
    processes_.ResumeProcesses(true);
    // Passing false re-creates only the programme job, which Replace may have stopped.
    if (window_ != nullptr)
        processes_.StartProcesses(false);
}

bool KernelUpdateApplier::Replace(CKdKernel& kernel, CKdKernel& downloaded)
{
    const BusyScope busy(app_);
    if (processes_.CountProcesses() > 1)
        processes_.StopProcesses(false);
    // The withdrawn experts are collected and the categories reset only after the merge, so both
    // steps work on the new data.
    const bool replaced = kernel.ReplaceWith(downloaded);
    RemoveWithdrawnExperts(kernel);
    ForgetDerivedCategories();
    return replaced;
}

void KernelUpdateApplier::RemoveWithdrawnExperts(CKdKernel& kernel)
{
    const std::filesystem::path libs = kd::Cp1251ToUtf8(app_.GetLibsFolder());
    const std::filesystem::path sites = kd::Cp1251ToUtf8(app_.GetSitesFolder());
    for (const std::shared_ptr<CKdExpert>& expert : kernel.TakeWithdrawnExperts()) {
        // Jobs still using a binary expert's module are stopped before its file is deleted below.
        if (dynamic_cast<const CKdBinaryExpert*>(expert.get()) != nullptr)
            processes_.StopProcessesUsingFile(expert->GetModuleName());
        CKdKernel::DeleteExpertModule(*expert, libs, sites);
    }
}

void KernelUpdateApplier::ForgetDerivedCategories()
{
    // The categories may have changed: each programme derives its own again.
    CKdBase* database = document_.GetDatabase();
    if (database == nullptr)
        return;
    for (const auto& topic : database->Topics()) {
        // Clearing the flag marks the category as unresolved again; programmes without it are left
        // alone.
        if ((topic->GetFlags() & CKdTopic::kCategoryResolved) != 0)
            topic->ClearFlags(CKdTopic::kCategoryResolved);
    }
}

bool KernelUpdateApplier::NeedsNewChannelsAlert(const CKdKernel& kernel) const
{
    const CKdBase* database = document_.GetDatabase();
    // Only the counts are compared: 40 locales against 42 channels raise the alert, while equal
    // counts leave the decision to the new experts.
    if (database != nullptr && database->Locales().size() < kernel.GetChannels().size())
        return true;
    return kernel.HasNewExperts();
}
