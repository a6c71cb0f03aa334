/*
 * Runs the module update wizard over the main frame, lending it the program's bridge, model lock,
 * settings and folders. The callbacks let the wizard create its update job, hand an updated kernel
 * to the shell, ask whether a kernel is loaded and set the busy state.
 */
#include "shell/frame/ShellUpdateWizard.h"

#include "core/CKdKernel.h"
#include "options/UpdateWizard.h"
#include "options/UpdateWizardContext.h"
#include "options/UpdateWizardServices.h"
#include "platform/text/Cp1251.h"
#include "shell/frame/CKdFrame.h"
#include "shell/frame/KadrumShell.h"

bool ShellUpdateWizard::RunUpdateWizard(CKdKernel& kernel)
{
    CKdApp& app = shell_.GetApp();
    UpdateWizardContext context;
    context.kernel = &kernel;
    const UpdateWizardServices services {
        shell_.GetBridge(),
        shell_.GetModelLock(),
        app.GetSettings(),
        kd::Cp1251ToUtf8(app.GetCacheFolder()),
        app.GetHtmlFolders(),
        [this](const JobEnvironment& environment, kd::TargetId target) {
            return shell_.jobFactory_.MakeUpdateJobFor(environment, target);
        },
        [this](std::unique_ptr<CKdKernel> updated) { shell_.threadData_.ApplyUpdatedKernel(std::move(updated)); },
        [&app] { return app.GetKernel() != nullptr; },
        [&app](bool on) { app.SetBusy(on); },
        {},
    };
    const bool finished = UpdateWizard::Run(shell_.GetFrame(), context, services);
    // Flushed whether or not the wizard finished, so settings changed before a cancel are flushed
    // too.
    app.GetSettings().Flush();
    return finished;
}
