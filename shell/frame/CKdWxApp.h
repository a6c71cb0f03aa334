#pragma once
// The wx application: finds and seeds the program folder, keeps a second
// start from running beside the first, and owns the running program from
// its start-up to its shut-down.

#include <memory>

#include <wx/app.h>
#include <wx/modalhook.h>

class KadrumShell;
class SingleInstance;
class ProgramWizards;
class WxDocumentFileDialogs;

namespace kd {
class FileSettingsStore;
class SoundPlayer;
} // namespace kd

class CKdWxApp : public wxApp {
public:
    CKdWxApp();
    ~CKdWxApp() override;

    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;

private:
    // Ends the program after a failed start: the shut-down still runs.
    bool FailStart();
    // Ends the program with success and without a main loop: after handing
    // over to the running program, or when the session ended the start-up.
    bool EndWithSuccess();
    // The session or the user ends the program: once started it closes as
    // by Exit, so the database is saved as on any exit; during the start-up
    // the open question is cancelled and nothing more is asked, so the
    // start-up ends and the shut-down runs.
    static void OnTerminateSignal(int signal);
    void AbandonStart();

    std::unique_ptr<SingleInstance> instance_;
    std::unique_ptr<kd::FileSettingsStore> settings_;
    std::unique_ptr<kd::SoundPlayer> sounds_;
    std::unique_ptr<ProgramWizards> wizards_;
    std::unique_ptr<WxDocumentFileDialogs> fileDialogs_;
    std::unique_ptr<KadrumShell> shell_;
    std::unique_ptr<wxModalDialogHook> noQuestions_;
    bool started_ = false;
    bool abandoned_ = false;
    bool endedWithSuccess_ = false;
};
