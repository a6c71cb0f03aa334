#include "shell/frame/CKdWxApp.h"

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "core/OpenInBrowser.h"
#include "core/ShowMessageBox.h"
#include "platform/settings/FileSettingsStore.h"
#include "platform/sound/CanberraSoundPlayer.h"
#include "platform/text/Cp1251.h"
#include "shell/ProgramFolder.h"
#include "shell/ProgramFolderSeeder.h"
#include "shell/frame/CKdFrame.h"
#include "shell/frame/KadrumShell.h"
#include "shell/frame/ProgramWizards.h"
#include "shell/windows/HelpTopic.h"
#include "shell/windows/MessageBoxDialogs.h"
#include "shell/windows/ModalDialogs.h"
#include "shell/windows/SingleInstance.h"
#include "shell/windows/WxBrowserLauncher.h"
#include "shell/windows/WxDocumentFileDialogs.h"

namespace {

constexpr unsigned kStopIcon = 16;

// The first argument that is neither an option nor the value of --home.
std::optional<std::string> DatabaseArgument(const std::vector<std::string>& arguments)
{
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--home") {
            ++i;
            continue;
        }
        if (!arguments[i].starts_with("-"))
            return kd::Utf8ToCp1251(arguments[i]);
    }
    return std::nullopt;
}

// Once the session has ended the program nobody is there to answer: every
// dialog still to come ends at once as if cancelled.
class CancelEveryDialog : public wxModalDialogHook {
protected:
    int Enter(wxDialog*) override { return wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};

} // namespace

CKdWxApp::CKdWxApp() = default;

CKdWxApp::~CKdWxApp() = default;

bool CKdWxApp::OnInit()
{
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(argv[i].utf8_string());
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments)
        pointers.push_back(argument.c_str());

    SetAppName("Kadrum");
    // Before the first question of the start-up: ended by the session while
    // one is open, the program still runs its shut-down.
    SetSignalHandler(SIGTERM, &CKdWxApp::OnTerminateSignal);
    InstallMessageBoxDialogs();
    InstallBrowserLauncher(std::make_shared<WxBrowserLauncher>());
    const std::filesystem::path folder =
        ProgramFolder::Resolve(ProgramFolder::HomeOption(static_cast<int>(pointers.size()), pointers.data()));

    instance_ = std::make_unique<SingleInstance>(folder);
    if (!instance_->Acquire([this] {
            if (shell_)
                shell_->RaiseWindow();
        })) {
        // Handing over to the running program is what this start is for.
        instance_->RaiseOther();
        return EndWithSuccess();
    }

    std::string error;
    if (!ProgramFolderSeeder::Seed(ProgramFolderSeeder::InstalledDataFolder(), folder, error)) {
        ShowMessageBox(kd::Utf8ToCp1251(error), kStopIcon);
        return false;
    }

    settings_ = std::make_unique<kd::FileSettingsStore>();
    sounds_ = std::make_unique<kd::CanberraSoundPlayer>();
    fileDialogs_ = std::make_unique<WxDocumentFileDialogs>(nullptr, kd::Utf8ToCp1251((folder / "Databases").string() + "/"));
    wizards_ = std::make_unique<ProgramWizards>(*fileDialogs_, *settings_);
    shell_ = std::make_unique<KadrumShell>(
        KadrumShell::Services {*settings_, *sounds_, *wizards_, *fileDialogs_, *wizards_, *wizards_},
        folder);
    wizards_->Attach(*shell_);
    wizards_->SetUpdateWizard(&shell_->GetUpdateWizard());

    // The dialogs open their help pages below the program folder.
    InstallProgramHelp(shell_->GetApp().GetProgramFolder());

    KadrumShell::StartOptions options;
    options.file = DatabaseArgument(arguments);
    if (!shell_->Start(options)) {
        FailStart();
        return abandoned_ ? EndWithSuccess() : false;
    }
    started_ = true;
    // Ended between two questions: the window closes as soon as it can.
    if (abandoned_ && shell_->GetFrame() != nullptr)
        shell_->GetFrame()->Exit();
    return true;
}

int CKdWxApp::OnRun() { return endedWithSuccess_ ? 0 : wxApp::OnRun(); }

bool CKdWxApp::EndWithSuccess()
{
    endedWithSuccess_ = true;
    return true;
}

void CKdWxApp::OnTerminateSignal(int)
{
    auto* app = static_cast<CKdWxApp*>(wxTheApp);
    if (!app->started_)
        app->AbandonStart();
    else if (app->shell_ && app->shell_->GetFrame() != nullptr)
        app->shell_->GetFrame()->Exit();
    else
        app->ExitMainLoop();
}

void CKdWxApp::AbandonStart()
{
    if (abandoned_)
        return;
    abandoned_ = true;
    // The messages still to come go to the standard error stream.
    InstallMessageBoxHandler({});
    noQuestions_ = std::make_unique<CancelEveryDialog>();
    noQuestions_->Register();
    // Ended as cancelled without a question: a wizard would ask before it
    // lets itself be closed.
    ModalDialogs::CancelAll();
}

bool CKdWxApp::FailStart()
{
    shell_->ShutDown();
    shell_.reset();
    return false;
}

int CKdWxApp::OnExit()
{
    if (shell_) {
        shell_->ShutDown();
        // A job that would not end must not hold the program: what had to be
        // kept is written by now.
        if (shell_->HasAbandonedJobs())
            std::_Exit(0);
        shell_.reset();
    }
    instance_.reset();
    if (noQuestions_)
        noQuestions_->Unregister();
    return wxApp::OnExit();
}
