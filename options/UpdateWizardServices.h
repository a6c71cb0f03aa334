#pragma once
// What the module update wizard needs of the running program: the channel
// to the windows and the model lock its job works with, the making of the
// update job for the page, the taking over of the kernel the job delivers,
// the settings it records the update and the announced version in, the
// cache folder the job writes the version notes to with the folders their
// placeholders stand for, and the program's busy state while the update
// runs.

#include <filesystem>
#include <functional>
#include <memory>

#include "core/HtmlDocument.h"
#include "loading/JobEnvironment.h"
#include "loading/WorkerJob.h"
#include "platform/jobs/TargetId.h"

class CKdKernel;
class CKdPropertySheet;

namespace kd {
class SettingsStore;
} // namespace kd

struct UpdateWizardServices {
    kd::JobBridge& bridge;
    kd::ModelLock& modelLock;
    kd::SettingsStore& settings;
    std::filesystem::path cacheFolder;
    HtmlFolders htmlFolders;
    // Null when no job can be made (no update server): counts as a failed update.
    std::function<std::shared_ptr<WorkerJob>(const JobEnvironment&, kd::TargetId)> makeJob;
    std::function<void(std::unique_ptr<CKdKernel>)> takeKernel;
    // Whether the program has a kernel after the update.
    std::function<bool()> hasKernel;
    // The wait cursor and the busy tray icon on or off; may be empty.
    std::function<void(bool on)> setBusy;
    // Runs the sheet; empty: ShowModal. Tests drive the pages here.
    std::function<int(CKdPropertySheet&)> runDialog;
};
