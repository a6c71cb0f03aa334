#pragma once
// The lock that keeps jobs from reading the programme database and the
// kernel while the user-interface thread changes them.
//
// - The user-interface thread pauses the jobs (PauseProcesses) by taking the
//   lock exclusively; pauses nest, and the lock is released by the resume
//   that matches the first pause.
// - A job holds it shared, through a ReadGuard, only while it reads the
//   database or the kernel; never across a send, a network call, a module
//   call or a sleep. The send check of JobBridge enforces the first of these.
// - The pausing thread never waits for a job while paused, and takes no
//   ReadGuard of its own: a job may be waiting for the lock, and the pausing
//   thread already has the model to itself.
//
// Together these keep a pause and a send from waiting on each other: a job
// blocked in a send holds no share, so the user-interface thread can pause
// and handle the send.

#include <atomic>
#include <shared_mutex>
#include <thread>

namespace kd {

class ModelLock {
public:
    // A job's shared hold for reading. Guards nest on one thread; only the
    // outermost one takes and releases the share. Destroyed on the thread
    // that made it.
    class ReadGuard {
    public:
        explicit ReadGuard(ModelLock& lock);
        ~ReadGuard();
        ReadGuard(const ReadGuard&) = delete;
        ReadGuard& operator=(const ReadGuard&) = delete;

    private:
        ModelLock& lock_;
    };

    // A pause for one scope, resumed on every way out.
    class PauseGuard {
    public:
        explicit PauseGuard(ModelLock& lock);
        ~PauseGuard();
        PauseGuard(const PauseGuard&) = delete;
        PauseGuard& operator=(const PauseGuard&) = delete;

    private:
        ModelLock& lock_;
    };

    ModelLock() = default;
    ModelLock(const ModelLock&) = delete;
    ModelLock& operator=(const ModelLock&) = delete;

    // Waits until no job reads, then keeps them out. A further pause by the
    // same thread only counts.
    void Pause();
    // Ends one pause of this thread; the last one lets the jobs read again.
    // A resume without a pause of this thread does nothing.
    void Resume();
    bool IsPausedByThisThread() const;

    // Whether this thread holds a ReadGuard of any model lock.
    static bool IsReadByThisThread();

private:
    std::shared_mutex mutex_;
    std::atomic<std::thread::id> pausedBy_{};
    int pauseDepth_ = 0; // touched by the pausing thread only
};

} // namespace kd
