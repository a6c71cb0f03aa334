/*
 * Gathers what each wizard needs from the attached program, runs the wizard and reports whether it
 * was finished. The program is optional: without a shell the wizards still run, on the settings
 * and file dialogs alone, with the program's folders, kernel and callbacks left unset. Contexts
 * and services are locals built anew for each run, so nothing carries over from one wizard to the
 * next except what the settings and exchangeFiles_ hold.
 */
#include "shell/frame/ProgramWizards.h"

#include <optional>

#include "core/CKdBase.h"
#include "core/ShowMessageBox.h"
#include "encyclopedia/CKdCatalogue.h"
#include "loading/PausedProcesses.h"
#include "options/EncyclopediaChoices.h"
#include "options/NewDatabaseWizard.h"
#include "options/SetupWizard.h"
#include "platform/text/Cp1251.h"
#include "shell/CKdApp.h"
#include "shell/CategoryFilterIds.h"
#include "shell/ProcessControlCommands.h"
#include "shell/frame/KadrumShell.h"
#include "views/logic/CKdFilter.h"

namespace {

constexpr unsigned kStopIcon = 16;

} // namespace

bool ProgramWizards::RunUpdateWizard(CKdKernel& kernel)
{
    if (updateWizard_ != nullptr)
        return updateWizard_->RunUpdateWizard(kernel);
    // Without the update pages there is no way to fetch a kernel.
    ShowMessageBox(kd::Utf8ToCp1251("Файл ядра Kadrum.krn не найден или повреждён."), kStopIcon);
    return false;
}

bool ProgramWizards::RunNewDatabaseWizard(NewDatabase& choice)
{
    CreateWizardContext context;
    NewDatabaseWizardServices services;
    // The wizard's Finish changes the kernel's categories and the
    // encyclopedia's marks, which the jobs read.
    std::optional<ProcessControlCommands> processes;
    std::optional<PausedProcesses> paused;
    CKdApp* app = shell_ != nullptr ? &shell_->GetApp() : nullptr;
    if (shell_ != nullptr) {
        processes.emplace(shell_->GetProcesses());
        paused.emplace(*processes);
    }
    if (app != nullptr) {
        context.kernel = app->GetKernel().get();
        services.databasesFolder = app->GetDatabasesFolder();
        services.catalogueFolder = app->GetDataFolder(CKdApp::kCatalogues);
        services.cacheFolder = app->GetCacheFolder();
        services.setBusy = [app](bool on) { app->SetBusy(on); };
        // The callback captures the shared pointer, so the encyclopedia stays alive for as long as
        // the wizard may call it.
        if (const std::shared_ptr<CKdCatalogue> catalogue = app->GetCatalogue()) {
            EncyclopediaChoices::Fill(*catalogue, context);
            services.markEncyclopedia = [catalogue](const CKdBase& base) {
                catalogue->MarkAutoSelection(base.Festivals(), base.GetAutoSelectFlags(), base.Keywords());
            };
        }
    }
    // Borrowed for the run; choice remains the owner.
    context.base = choice.database.get();
    context.festivalIds.clear();
    // Follows the encyclopedia block, so the ids match the festivals in the context after Fill.
    for (const WizardFestival& festival : context.festivals)
        context.festivalIds.push_back(festival.id);
    context.categoryIds =
        CategoryFilterIds(CKdFilter::LoadListFromRegistry(settings_, CKdFilter::kViewSection));
    services.settings = &settings_;
    services.exchangeFiles = &exchangeFiles_;
    services.chooseFile = [this](bool open, const std::string& start) {
        // The suggested start name serves saving alone; opening ignores it.
        return open ? files_.ChooseFileToOpen() : files_.ChooseFileToSave(start);
    };
    // A cancelled wizard leaves the path and the open-existing flag of choice untouched.
    if (!NewDatabaseWizard::Run(nullptr, context, services))
        return false;
    choice.path = context.path;
    choice.openExisting = context.openExisting;
    return true;
}

bool ProgramWizards::Run(SetupWizardContext& context)
{
    SetupWizardServices services;
    services.settings = &settings_;
    if (shell_ != nullptr)
        services.saveExpertSettings = [app = &shell_->GetApp()] { app->SaveExpertSettings(); };
    return SetupWizard::Run(nullptr, context, services);
}
