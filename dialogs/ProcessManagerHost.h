#pragma once
// What the process manager asks of the running program: the switches of the
// worker processes and the stop of one job, named by its id. Every call
// comes on the user-interface thread.

#include "loading/WorkerJob.h"

class ProcessManagerHost {
public:
    virtual ~ProcessManagerHost() = default;

    virtual bool AreProcessesStopped() const = 0;
    virtual void UpdatePrograms() = 0;
    virtual void UpdateModules() = 0;
    // Starts them within the allowed days and hours.
    virtual void StartProcessesInWindow() = 0;
    // Asks the user; true when the processes were stopped.
    virtual bool ConfirmStopProcesses() = 0;
    // Nothing when no running job has the id.
    virtual void AbortProcess(JobId job) = 0;
    virtual void SetBusy(bool on) = 0;
};
