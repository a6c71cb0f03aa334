#pragma once
// The control of the worker jobs that the window application owns: the list
// of running jobs, the scheduler its 2-second timer drives within the
// allowed days and hours, stopping, aborting, pausing and resuming jobs, and
// the receiving side of the job messages. Everything runs on the
// user-interface thread; jobs are reached only through their cancel flag and
// their pause.
//
// The current time comes from CurrentTime() (core/TvDate.h).

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "loading/WorkerJob.h"
#include "platform/jobs/JobMessage.h"
#include "platform/jobs/ModelLock.h"
#include "shell/CKdApp.h"
#include "shell/ProcessHost.h"
#include "shell/ProcessJobFactory.h"
#include "shell/ThreadDataHandler.h"

class CKdProcessControl {
public:
    using JobList = std::vector<std::shared_ptr<WorkerJob>>;

    CKdProcessControl(CKdApp& app, kd::ModelLock& modelLock, ProcessJobFactory& factory, ProcessHost& host,
                      ThreadDataHandler& data);
    ~CKdProcessControl();
    CKdProcessControl(const CKdProcessControl&) = delete;
    CKdProcessControl& operator=(const CKdProcessControl&) = delete;

    // Whether downloads are allowed at that time: the weekday (in universal
    // time) among DayRanges, the local hour and minute in one of the enabled
    // time ranges when TimeRanges is on.
    bool InDownloadWindow(std::time_t now) const;
    bool InDownloadWindow() const;

    // The scheduler step; always true.
    bool StartProcesses(bool allowed);
    // The timer's tick: inside the window, or while stopped, a scheduler step
    // (allowed while not stopped); outside it while running, all stop.
    void OnSchedulerTick();
    // All jobs, or only the programme job, are cancelled and forgotten.
    void StopProcesses(bool all);
    // The user stops one job; false when no job of the list has the id (it
    // has ended or left the list).
    bool AbortProcess(JobId job);
    // Stops the programme and review jobs calling an expert of that module.
    void StopProcessesUsingFile(std::string_view moduleFile);
    // Kind 5: the film's review job leaves the list (its film is going away).
    void StopReviewProcess(int kind, const CKdMovie& film);
    // Around every change of the database, the kernel or the settings.
    void PauseProcesses(bool keepUpdate);
    void ResumeProcesses(bool keepUpdate);
    // Starts one scheduled-export job for the due exports, the others paused.
    void RunDueAutoExports(bool periodic);

    void StartAllProcesses();
    void StopAllProcesses();
    void StartProcessesInWindow();
    // Commands: update the modules, update the programmes.
    void UpdateModules();
    void UpdatePrograms();

    // The main frame's receivers of WM_THREAD_DATA (codes 2 to 10; others
    // are not for this side) and WM_THREAD_FINISHED.
    void OnThreadData(kd::JobMessage& message);
    void OnThreadFinished(kd::ThreadResult result, const void* job);

    const JobList& GetJobs() const { return jobs_; }
    const std::shared_ptr<WorkerJob>& GetAutoExportJob() const { return autoExportJob_; }

    // Process-manager captions.
    static std::string Caption(const WorkerJob& job);

private:
    // A download pass the user asked for: how it ends is told.
    struct UserDownload {
        bool newProgrammes = false;
        // Some source could not be asked.
        bool failed = false;
    };

    JobList::iterator Find(const void* job);
    WorkerJob* FindKind(JobKind kind) const;
    // Out of the process manager, told to stop.
    void Dismiss(WorkerJob& job);
    void RestoreExperts();
    void PlanNextDownload(std::int32_t minutes, std::time_t now);
    // The jobs' pauses, without the model lock.
    void SuspendJobs(bool keepUpdate);
    void ResumeJobs(bool keepUpdate);
    void EndReviewSearch(CKdMovie& film, kd::ThreadResult result);
    // The status text and, when nothing new came, the message of the end of
    // the user's download pass.
    void TellDownloadEnd(const UserDownload& download);

    CKdApp& app_;
    kd::ModelLock& modelLock_;
    ProcessJobFactory& factory_;
    ProcessHost& host_;
    ThreadDataHandler& data_;
    JobList jobs_;
    std::shared_ptr<WorkerJob> autoExportJob_;
    std::optional<UserDownload> userDownload_;
    // Model-lock pauses taken by PauseProcesses and not yet resumed.
    int modelPauses_ = 0;
};
