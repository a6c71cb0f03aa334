#pragma once
// The repeat-broadcast search as a job: runs CKdBase::FindRepeats for the
// sample programme on a thread of its own, posts the search's texts as
// WM_THREAD_DATA code 9 and ends with WM_THREAD_FINISHED (code 9) carrying
// the programmes found, in the database's order, whether the search ran to
// its end or was stopped. The job keeps its results to itself until then,
// so nothing but the stop flag is shared with the page while it runs.
//
// The database must not change while the search runs: its opener keeps the
// other jobs and the periodic check paused, and reads it without the model
// lock, which that pause holds.

#include <atomic>
#include <vector>

#include "loading/CKdThreadLight.h"

class CKdBase;
class CKdTopic;

class CKdThreadFindDuplicates : public CKdThreadLight {
public:
    using Results = std::vector<CKdTopic*>;

    CKdThreadFindDuplicates(const JobEnvironment& environment, kd::TargetId target, CKdTopic& sample,
                            CKdBase& database, bool allChannels);

    JobKind Kind() const override { return JobKind::FindDuplicates; }
    // Asks the search to stop (and releases it from a pause); it still
    // reports its end.
    void Cancel() override;

protected:
    int Run() override;

private:
    CKdTopic& sample_;
    CKdBase& database_;
    const bool allChannels_;
    std::atomic<bool> stop_ {false};
};
