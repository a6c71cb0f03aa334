#pragma once
// The job of a wizard page, owned by the page: the page's registration as
// the job's message target, and a thread owner of its own, so that the page
// can tell when the job's thread has ended and joins it before it goes. On
// destruction the job is cancelled, a sender still waiting on the page is
// let go, and the thread is joined; the job never outlives its page.

#include <memory>

#include "loading/JobEnvironment.h"
#include "loading/JobRunner.h"
#include "loading/WorkerJob.h"
#include "platform/jobs/TargetRegistration.h"

namespace kd {
class MessageTarget;
} // namespace kd

class PageJob {
public:
    PageJob(kd::JobBridge& bridge, kd::ModelLock& modelLock, kd::MessageTarget& page);
    ~PageJob();
    PageJob(const PageJob&) = delete;
    PageJob& operator=(const PageJob&) = delete;

    // What a job for the page is made with: its threads run on the page's own
    // thread owner.
    JobEnvironment GetEnvironment() { return {bridge_, runner_, modelLock_}; }
    kd::TargetId GetTarget() const { return target_.Id(); }

    // Keeps the job and starts it; false (and nothing kept) when it did not
    // start. A previous job must have been forgotten.
    bool Start(std::shared_ptr<WorkerJob> job);
    bool HasJob() const { return job_ != nullptr; }
    // Whether the job's body still runs.
    bool IsRunning() const { return job_ && !job_->HasEnded(); }
    bool Owns(const void* job) const { return job_ && job == static_cast<const void*>(job_.get()); }
    void Cancel();
    // Waits for the job's thread and lets the job go: only once the job is
    // known to end by itself now (its last message arrived, or its body
    // ended) and waits on nothing of the page.
    void Join();

private:
    kd::JobBridge& bridge_;
    kd::ModelLock& modelLock_;
    JobRunner runner_;
    kd::TargetRegistration target_;
    std::shared_ptr<WorkerJob> job_;
};
