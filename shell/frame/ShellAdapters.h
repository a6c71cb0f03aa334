#pragma once
// The small bridges between the window-free parts of the shell (document,
// process control, application) and the running program's main frame. Each
// reaches the frame through the shell, so a call made while no frame exists
// (start-up, shut-down) does nothing.

#include "dialogs/AlertWindowHost.h"
#include "dialogs/ProcessManagerHost.h"
#include "loading/JobEnvironment.h"
#include "platform/jobs/TargetId.h"
#include "shell/BusyIndicator.h"
#include "shell/DocumentAlerts.h"
#include "shell/DocumentProcesses.h"
#include "shell/FrameCommandTarget.h"
#include "shell/ProcessHost.h"
#include "shell/ProcessJobFactory.h"
#include "shell/ThreadDataHandler.h"
#include "views/logic/GridHost.h"

class CatalogueGridFilms;
class CKdCatalogue;

class KadrumShell;

// The document's alerts go to the frame.
class FrameAlerts : public DocumentAlerts {
public:
    explicit FrameAlerts(KadrumShell& shell) : shell_(shell) {}
    void ClearAlerts() override;
    void RaiseNewChannelsAlert() override;
    void RaiseReminderAlert() override;
    void RaiseNewProgramsAlert(std::vector<std::unique_ptr<CKdUpdate>>& updates,
                               const std::vector<CKdTopic*>& added) override;

private:
    KadrumShell& shell_;
};

// The document's calls of the process control.
class ProcessControlBridge : public DocumentProcesses {
public:
    explicit ProcessControlBridge(KadrumShell& shell) : shell_(shell) {}
    void StopProcesses(bool all) override;
    void StartProcesses(bool allowed) override;
    void StopAllProcesses() override;
    void StartAllProcesses() override;
    void StopReviewProcess(int kind, const CKdMovie& film) override;
    void RunDueAutoExports(bool periodic) override;

private:
    KadrumShell& shell_;
};

// What the process control asks of the frame and the document.
class FrameProcessHost : public ProcessHost {
public:
    explicit FrameProcessHost(KadrumShell& shell) : shell_(shell) {}
    void StartSchedulerTimer() override;
    void StopSchedulerTimer() override;
    void ClearStatus() override;
    void ShowStatus(const std::string& text) override;
    int ShowMessage(const std::string& text, unsigned style) override;
    void ShowMessageLater(const std::string& text, unsigned style) override;
    void AddProcess(JobId job, JobKind kind, const std::string& caption, CKdMovie* film) override;
    void RemoveProcess(JobId job) override;
    void FinishProcess(JobId job) override;
    void AddProcessLine(JobId job, const std::string& text) override;
    void AddProcessLineByKind(JobKind kind, const std::string& text) override;
    std::time_t GetNextPlannedDownload() const override;
    void SetNextPlannedDownload(std::time_t when) override;
    std::vector<CKdMovie*> GetReviewQueue() const override;
    void DequeueFilm(CKdMovie& film, bool append) override;
    void OnReviewSearchStarted(CKdMovie& film) override;
    void OnReviewSearchEnded(CKdMovie& film) override;
    std::vector<std::shared_ptr<CKdAutoExport>> CopyDueAutoExports(bool periodic) override;
    bool RunLoadProgramsDialog() override;

private:
    KadrumShell& shell_;
};

// The process manager's buttons.
class ShellProcessManagerHost : public ProcessManagerHost {
public:
    explicit ShellProcessManagerHost(KadrumShell& shell) : shell_(shell) {}
    bool AreProcessesStopped() const override;
    void UpdatePrograms() override;
    void UpdateModules() override;
    void StartProcessesInWindow() override;
    bool ConfirmStopProcesses() override;
    void AbortProcess(JobId job) override;
    void SetBusy(bool on) override;

private:
    KadrumShell& shell_;
};

// What the alert windows read and change.
class ShellAlertWindowHost : public AlertWindowHost {
public:
    explicit ShellAlertWindowHost(KadrumShell& shell) : shell_(shell) {}
    CKdKernel* GetKernel() override;
    CKdBase* GetDatabase() override;
    ReminderAlert::Settings GetReminderSettings() const override;
    void PauseProcesses() override;
    void ResumeProcesses() override;
    bool ShowProgrammes(std::time_t day, const std::string& filterTitle) override;
    std::string GetCacheFolder() const override;
    HtmlFolders GetHtmlFolders() const override;
    kd::SettingsStore& GetSettings() override;
    void OpenMakerWebSite() override;

private:
    KadrumShell& shell_;
};

// The jobs: the module update, the scheduled exports, the programme and
// review jobs.
class ShellJobFactory : public ProcessJobFactory {
public:
    explicit ShellJobFactory(KadrumShell& shell) : shell_(shell) {}
    bool HasUpdateServer() const override;
    std::shared_ptr<WorkerJob> MakeUpdateJob() override;
    // The update job for another window than the main frame (the update
    // wizard's page), on the given job services.
    std::shared_ptr<WorkerJob> MakeUpdateJobFor(const JobEnvironment& environment, kd::TargetId target);
    std::shared_ptr<WorkerJob> MakeProgramsJob() override;
    std::shared_ptr<WorkerJob> MakeReviewsJob(CKdMovie& film, bool autoLoadImages) override;
    std::shared_ptr<WorkerJob> MakeAutoExportJob(std::vector<std::shared_ptr<CKdAutoExport>> items) override;

private:
    KadrumShell& shell_;
};

// What the jobs deliver goes to the document, the application and the frame.
class ShellThreadData : public ThreadDataHandler {
public:
    explicit ShellThreadData(KadrumShell& shell) : shell_(shell) {}
    void ApplyUpdatedKernel(std::unique_ptr<CKdKernel> kernel) override;
    void RaiseNewVersionAlert(const std::string& version) override;
    bool MergePrograms(std::unique_ptr<ProgramsDelivery> delivery) override;
    void MergeReviews(std::unique_ptr<ReviewsDelivery> delivery) override;
    void MergeAdvices(std::unique_ptr<AdvicesDelivery> delivery) override;
    void ApplyStartTimeCorrections(std::unique_ptr<StartTimeCorrections> corrections) override;
    void ApplyAutoExportResults(std::unique_ptr<AutoExportResults> results) override;

private:
    KadrumShell& shell_;
};

// The wait cursor and the frame's processing state.
class FrameBusyIndicator : public BusyIndicator {
public:
    explicit FrameBusyIndicator(KadrumShell& shell) : shell_(shell) {}
    void ShowBusy(bool on) override;

private:
    KadrumShell& shell_;
};

// The frame as the commands reach it.
class FrameCommands : public FrameCommandTarget {
public:
    explicit FrameCommands(KadrumShell& shell) : shell_(shell) {}
    void ApplyBarSettings() override;
    void ClearNewChannelsAlert() override;
    void FillChannelCombo() override;
    void Redraw() override;

private:
    KadrumShell& shell_;
};

// The programme grid's view of the running program.
class ShellGridHost : public GridHost {
public:
    explicit ShellGridHost(KadrumShell& shell);
    ~ShellGridHost() override;
    CKdBase* GetDatabase() const override;
    const CKdKernel* GetKernel() const override;
    GridCatalogue* GetCatalogue() const override;
    CKdCatalogue* GetEncyclopedia() const override;
    NowRanges GetNowRanges() const override;
    int GetViewMode() const override;
    void SetBusy(bool on) override;
    void SetStatusText(const std::string& text) override;

private:
    KadrumShell& shell_;
    // Made again whenever another encyclopedia is open.
    mutable std::unique_ptr<CatalogueGridFilms> films_;
    mutable const CKdCatalogue* filmsOf_ = nullptr;
};
