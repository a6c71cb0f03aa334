#pragma once
// The cooperative pause of one job: the user-interface thread suspends and
// resumes it, counted; the job waits at its checkpoints while suspended.
// A job never waits here while it reads the model: the pausing thread may be
// waiting for that share, and would then wait for ever.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

class JobPauseGate {
public:
    JobPauseGate() = default;
    JobPauseGate(const JobPauseGate&) = delete;
    JobPauseGate& operator=(const JobPauseGate&) = delete;

    // Each returns the count before the call; a resume at 0 does nothing.
    int Suspend();
    int Resume();
    int Count() const;

    // Waits while suspended, until resumed or the cancel flag is raised;
    // returns at once on a thread that holds a model read share.
    void Wait(const std::atomic<bool>& cancel) const;
    // Waits the time, or less once the cancel flag is raised.
    void Sleep(std::chrono::milliseconds time, const std::atomic<bool>& cancel) const;
    // Lets a waiting job look at its cancel flag again.
    void Wake() const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    int count_ = 0;
};
