#pragma once
// The wx application: finds and seeds the program folder, keeps a second
// start from running beside the first, and owns the running program from
// its start-up to its shut-down.

#include <memory>

#include <wx/app.h>

class KadrumShell;
class SingleInstance;
class StandInWizards;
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
    int OnExit() override;

private:
    // Ends the program after a failed start: the shut-down still runs.
    bool FailStart();
    // The session or the user ends the program: it closes as by Exit, so
    // the database is saved as on any exit.
    static void OnTerminateSignal(int signal);

    std::unique_ptr<SingleInstance> instance_;
    std::unique_ptr<kd::FileSettingsStore> settings_;
    std::unique_ptr<kd::SoundPlayer> sounds_;
    std::unique_ptr<StandInWizards> wizards_;
    std::unique_ptr<WxDocumentFileDialogs> fileDialogs_;
    std::unique_ptr<KadrumShell> shell_;
};
