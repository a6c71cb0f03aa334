/*
 * Holds one job at a time for its page: a successful start keeps it, joining forgets it, and
 * destruction cancels, unregisters and joins in that order.
 */
#include "options/PageJob.h"

#include <utility>

#include "platform/jobs/JobBridge.h"

PageJob::PageJob(kd::JobBridge& bridge, kd::ModelLock& modelLock, kd::MessageTarget& page)
    : bridge_(bridge), modelLock_(modelLock), target_(bridge.Register(page))
{
}

PageJob::~PageJob()
{
    if (job_)
        job_->Cancel();
    // A job blocked sending to the page is released with "not delivered".
    target_.Reset();
    // Last, because before the reset this could wait for a job that is itself waiting on the page.
    runner_.JoinAll();
}

bool PageJob::Start(std::shared_ptr<WorkerJob> job)
{
    if (!job || job_)
        return false;
    if (!job->Start())
        return false;
    job_ = std::move(job);
    return true;
}

void PageJob::Cancel()
{
    if (job_)
        job_->Cancel();
}

void PageJob::Join()
{
    runner_.JoinAll();
    // Until this reset a job that has ended still counts as held, and Start refuses the next one.
    job_.reset();
}
