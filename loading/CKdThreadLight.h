#pragma once
// The base of the local jobs (the duplicate search, the scheduled exports):
// a body on a thread of its own with a cooperative pause and one window to
// report to; no session and no cancel flag of its own. Its kinds send their
// own last message; the base sends none.
//
// Made with std::make_shared and started once; the thread keeps the job
// alive until the body has ended.

#include <atomic>
#include <memory>

#include "loading/JobEnvironment.h"
#include "loading/JobPauseGate.h"
#include "loading/WorkerJob.h"
#include "platform/jobs/JobMessage.h"
#include "platform/jobs/TargetId.h"

class CKdThreadLight : public WorkerJob, public std::enable_shared_from_this<CKdThreadLight> {
public:
    CKdThreadLight(const JobEnvironment& environment, kd::TargetId target);
    ~CKdThreadLight() override;

    bool Start() override;
    int Suspend() override;
    int Resume() override;
    // A local job stops by its own means (the search's stop flag); this only
    // releases it from a pause.
    void Cancel() override;

    bool IsRunning() const { return running_.load(std::memory_order_acquire); }
    bool HasEnded() const override { return started_.load(std::memory_order_acquire) && !IsRunning(); }
    kd::TargetId GetTarget() const { return target_; }

protected:
    // The job body; the result is the thread's end code.
    virtual int Run() = 0;

    // Waits while paused.
    void CheckPoint() const;
    kd::ModelLock& GetModelLock() const { return environment_.modelLock; }
    void PostData(kd::JobMessage message);

private:
    const JobEnvironment environment_;
    const kd::TargetId target_;
    std::atomic<bool> released_{false};
    std::atomic<bool> running_{false};
    std::atomic<bool> started_{false};
    JobPauseGate pause_;
};
