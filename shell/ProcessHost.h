#pragma once
// What the process control asks of the main frame, its process manager and
// the document. Everything is called on the user-interface thread. Jobs are
// named by their ids, which stay valid after the jobs are gone.

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "loading/WorkerJob.h"

class CKdAutoExport;
class CKdMovie;

class ProcessHost {
public:
    virtual ~ProcessHost() = default;

    // The frame's 2-second scheduler timer.
    virtual void StartSchedulerTimer() = 0;
    virtual void StopSchedulerTimer() = 0;
    // Empties the status pane (data code 1 with no text).
    virtual void ClearStatus() = 0;
    // Shows a text (Windows-1251) in the jobs' status pane, until a job
    // shows one of its own or the pane is emptied.
    virtual void ShowStatus(const std::string& text) = 0;
    // The standard message-box style flags and button identifiers.
    virtual int ShowMessage(const std::string& text, unsigned style) = 0;
    // The message box once the job message being handled is done with (a
    // job may wait for it meanwhile).
    virtual void ShowMessageLater(const std::string& text, unsigned style) = 0;

    // The process manager. A job is added once; film is null but for review jobs.
    virtual void AddProcess(JobId job, JobKind kind, const std::string& caption, CKdMovie* film) = 0;
    virtual void RemoveProcess(JobId job) = 0;
    // As RemoveProcess, but the ended job stays listed in the manager, shown
    // or not, until the manager is closed.
    virtual void FinishProcess(JobId job) = 0;
    virtual void AddProcessLine(JobId job, const std::string& text) = 0;
    // To the log of the first job of the kind.
    virtual void AddProcessLineByKind(JobKind kind, const std::string& text) = 0;

    // The document's next planned download; 0 for none.
    virtual std::time_t GetNextPlannedDownload() const = 0;
    virtual void SetNextPlannedDownload(std::time_t when) = 0;
    // The open database's review queue, in order; empty without a database.
    virtual std::vector<CKdMovie*> GetReviewQueue() const = 0;
    // Takes the film out of the review queue and, with append, puts it at the end.
    virtual void DequeueFilm(CKdMovie& film, bool append) = 0;
    // The grid and the dossier pane show the film's changed search state.
    virtual void OnReviewSearchStarted(CKdMovie& film) = 0;
    virtual void OnReviewSearchEnded(CKdMovie& film) = 0;
    // Copies of the scheduled exports that are due now.
    virtual std::vector<std::shared_ptr<CKdAutoExport>> CopyDueAutoExports(bool periodic) = 0;
    // The load options dialog of the programme download; true on OK.
    virtual bool RunLoadProgramsDialog() = 0;
};
