/*
 * Guards a suspend count with a mutex and lets the job wait on a condition variable. The cancel
 * flag belongs to the caller and is raised outside this mutex, so Wake must follow the raising, or
 * a suspended job may not notice it.
 */
#include "loading/JobPauseGate.h"

#include "platform/jobs/ModelLock.h"

int JobPauseGate::Suspend()
{
    const std::lock_guard lock(mutex_);
    return count_++;
}

int JobPauseGate::Resume()
{
    int before = 0;
    {
        const std::lock_guard lock(mutex_);
        before = count_;
        if (count_ > 0)
            --count_;
    }
    changed_.notify_all();
    return before;
}

int JobPauseGate::Count() const
{
    const std::lock_guard lock(mutex_);
    return count_;
}

void JobPauseGate::Wait(const std::atomic<bool>& cancel) const
{
    if (kd::ModelLock::IsReadByThisThread())
        return;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return count_ == 0 || cancel.load(std::memory_order_acquire); });
}

void JobPauseGate::Sleep(std::chrono::milliseconds time, const std::atomic<bool>& cancel) const
{
    std::unique_lock lock(mutex_);
    // The suspend count plays no part here, so a resume's notification does not cut the sleep
    // short.
    changed_.wait_for(lock, time, [&] { return cancel.load(std::memory_order_acquire); });
}

void JobPauseGate::Wake() const
{
    // Taking the mutex orders the flag's store before the waiter's look at it.
    { const std::lock_guard lock(mutex_); }
    changed_.notify_all();
}
