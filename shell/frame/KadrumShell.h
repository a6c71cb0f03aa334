#pragma once
// The running program on the user-interface side: every object it is made
// of, in the order they depend on each other, the start-up and the shut-down
// steps, and the routing of the main frame's commands and timers. The wx
// application owns one; window tests make one with their own dialogs.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "loading/JobRunner.h"
#include "platform/jobs/ModelLock.h"
#include "shell/CKdApp.h"
#include "shell/CKdDocument.h"
#include "shell/CKdProcessControl.h"
#include "shell/DocumentController.h"
#include "shell/frame/FrameHost.h"
#include "shell/ApplicationCommands.h"
#include "shell/ControllerFileCommands.h"
#include "shell/DocumentCommands.h"
#include "shell/ProcessControlCommands.h"
#include "shell/frame/FrameViews.h"
#include "shell/frame/ShellDossierHost.h"
#include "shell/frame/ShellGridCommands.h"
#include "shell/frame/ShellCommandDialogs.h"
#include "shell/HistoryPlaces.h"
#include "shell/frame/ShellPlaceViews.h"
#include "shell/frame/ShellAdapters.h"
#include "shell/frame/ShellProgrammeEditing.h"
#include "shell/frame/ShellUpdateWizard.h"
#include "platform/jobs/MessageHold.h"
#include "shell/windows/WxJobBridge.h"

class CKdFrame;
class CKdSplashDialog;
class DocumentFileDialogs;
class DocumentWizards;
class QuickStartWizard;
class UpdateWizardRunner;

namespace kd {
class SecretProtector;
class SettingsStore;
class SoundPlayer;
} // namespace kd

class KadrumShell : public FrameHost {
public:
    // What differs between the program and its tests: the settings, the
    // sounds and the dialogs and wizards the start-up and the commands open.
    struct Services {
        kd::SettingsStore& settings;
        kd::SoundPlayer& sounds;
        DocumentWizards& wizards;
        DocumentFileDialogs& fileDialogs;
        QuickStartWizard& quickStart;
        UpdateWizardRunner& updateWizard;
        // Null: the program's own dialogs.
        CommandDialogs* dialogs = nullptr;
        // Null: the program's own jobs.
        ProcessJobFactory* jobs = nullptr;
    };
    struct StartOptions {
        // A database named on the command line, Windows-1251.
        std::optional<std::string> file;
        // The pause before the splash window goes (1000 ms in the program).
        int splashPauseMs = 1000;
        // Told each step the splash window shows (Windows-1251), once it is
        // on the screen; the last step after the pause, before the splash
        // window goes. Window tests take their pictures here.
        std::function<void(const std::string& step)> onStep;
    };

    KadrumShell(Services services, const std::filesystem::path& programFolder);
    ~KadrumShell() override;
    KadrumShell(const KadrumShell&) = delete;
    KadrumShell& operator=(const KadrumShell&) = delete;

    // The start-up steps; false when the program is to end (ShutDown has
    // then still to run).
    bool Start(const StartOptions& options);
    // The shut-down steps; runs once, also after a failed start.
    void ShutDown();
    // After ShutDown: some job thread did not end in time, so the program
    // must end without waiting for it.
    bool HasAbandonedJobs() const;

    CKdApp& GetApp() { return app_; }
    CKdDocument& GetDocument() { return document_; }
    DocumentController& GetController() { return controller_; }
    CKdProcessControl& GetProcesses() { return processes_; }
    kd::JobBridge& GetBridge() { return bridge_; }
    kd::ModelLock& GetModelLock() { return modelLock_; }
    // The scheduler's steps, the periodic check (saving, reminders,
    // scheduled exports) and the jobs' messages to the main window (a
    // delivery a job was already sending among them) wait while a hold
    // lives: a window that reads the database on a thread of its own keeps
    // it unchanged so.
    class TimedWorkHold {
    public:
        explicit TimedWorkHold(KadrumShell& shell);
        ~TimedWorkHold() { --shell_.timedWorkHolds_; }
        TimedWorkHold(const TimedWorkHold&) = delete;
        TimedWorkHold& operator=(const TimedWorkHold&) = delete;

    private:
        KadrumShell& shell_;
        std::optional<kd::MessageHold> messages_;
    };
    kd::SoundPlayer& GetSounds() { return services_.sounds; }
    // Null before the frame was made and after it was destroyed.
    CKdFrame* GetFrame() const { return frame_; }
    FrameViews& GetViews() { return views_; }
    CommandDialogs& GetDialogs() { return *dialogs_; }
    ProgrammeEditing& GetProgrammeEditing() { return programmeEditing_; }
    HistoryPlaces& GetHistoryPlaces() { return history_; }
    // The module update wizard that runs the program's own update job.
    UpdateWizardRunner& GetUpdateWizard() { return updateWizard_; }

    // A link of the dossier pane: the encyclopedia list of the item.
    void OpenEncyclopedia(std::uint8_t mode, std::int32_t index, int role);
    // The frame's bars, and the tree told whether the dates bar is on.
    void ApplyBarSettings();
    // Opens a page of the help (a topic name, index.htm or search.htm).
    void ShowHelpTopic(const std::string& topic);
    // A later start asks for the program: the main window once the start-up
    // has shown it, and the dialog that waits for an answer on top of it.
    // During the start-up only what it waits on comes forward (its wizard or
    // question, else the splash window); the main window shows when the
    // start-up shows it.
    void RaiseWindow();

    // ---- FrameHost ----
    bool HandlesCommand(int id) const override;
    void ExecuteCommand(int id) override;
    CommandState GetCommandState(int id) const override;
    void OnSchedulerTick() override;
    void OnPeriodicCheck() override;
    void OnRefreshNowRows() override;
    void OnJobMessage(kd::JobMessage& message) override;
    bool AreProcessesStopped() const override;
    void OpenDroppedFile(const std::string& path) override;
    bool IsDocumentModified() const override;
    bool IsAutoSaveOnCloseDue() const override;
    bool SaveDocument() override;
    bool CanCloseDocument() override;
    void OnSubscriptionChanged() override;
    void OnFrameDestroyed() override;
    ProcessManagerHost& GetProcessManagerHost() override { return processManagerHost_; }
    AlertWindowHost& GetAlertWindowHost() override { return alertWindowHost_; }

private:
    struct SplashDeleter {
        void operator()(CKdSplashDialog* splash) const;
    };
    void ShowStep(const char* textUtf8);
    // The last step, the web engine started once the main window has
    // painted, and the pause before the splash window goes.
    void ShowLastStep(int pauseMs);
    // Lets the windows paint until then (at least once); no input and no
    // job message is handled meanwhile.
    static void PaintUntil(std::chrono::steady_clock::time_point end);
    bool OpenStartDatabase(const StartOptions& options);
    HistoryPlaces::BookmarksResult RunBookmarksDialog(CKdApp::ItemList& bookmarks);
    std::string ChooseStartFile() const;
    void OnDatabaseChanged();
    // Waits a bounded time for the job threads; false when some still run.
    bool JoinJobs();

    Services services_;
    CKdApp app_;
    kd::ModelLock modelLock_;
    WxJobBridge bridge_;
    JobRunner runner_;
    FrameAlerts alerts_ {*this};
    ProcessControlBridge documentProcesses_ {*this};
    FrameProcessHost processHost_ {*this};
    ShellJobFactory jobFactory_ {*this};
    ShellThreadData threadData_ {*this};
    FrameBusyIndicator busy_ {*this};
    ShellGridHost gridHost_ {*this};
    ShellProcessManagerHost processManagerHost_ {*this};
    ShellAlertWindowHost alertWindowHost_ {*this};
    ShellProgrammeEditing programmeEditing_ {*this};
    ShellDossierHost dossierHost_ {*this};
    ShellGridCommands gridCommands_ {*this};
    ShellUpdateWizard updateWizard_ {*this};
    FrameViews views_ {app_};
    CKdProcessControl processes_;
    CKdDocument document_;
    DocumentController controller_;
    std::unique_ptr<ShellCommandDialogs> ownDialogs_;
    CommandDialogs* dialogs_ = nullptr;
    FrameCommands frameCommands_ {*this};
    ProcessControlCommands processCommands_ {processes_};
    ControllerFileCommands fileCommands_ {controller_};
    ShellPlaceViews placeViews_ {*this};
    HistoryPlaces history_ {app_, placeViews_,
                            [this](CKdApp::ItemList& bookmarks) { return RunBookmarksDialog(bookmarks); },
                            [this] {
                                if (ownDialogs_)
                                    ownDialogs_->RunCoverWizard();
                            }};
    std::unique_ptr<ApplicationCommands> appCommands_;
    std::unique_ptr<DocumentCommands> documentCommands_;

    CKdFrame* frame_ = nullptr;
    std::unique_ptr<CKdSplashDialog, SplashDeleter> splash_;
    int step_ = 0;
    std::function<void(const std::string& step)> onStep_;
    bool started_ = false;
    bool shutDown_ = false;
    bool abandoned_ = false;
    int timedWorkHolds_ = 0;

    friend class FrameAlerts;
    friend class ProcessControlBridge;
    friend class FrameProcessHost;
    friend class ShellJobFactory;
    friend class ShellThreadData;
    friend class FrameBusyIndicator;
    friend class FrameCommands;
    friend class ShellProcessManagerHost;
    friend class ShellAlertWindowHost;
    friend class ShellUpdateWizard;
};
