#include "platform/jobs/ManualJobBridge.h"

namespace kd {

bool ManualJobBridge::WaitUntilQueued(std::size_t count, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    return queued_.wait_for(lock, timeout, [&] { return QueuedCount() >= count; });
}

void ManualJobBridge::RequestDispatch()
{
    // Taking the mutex orders the notification after a waiter's check.
    const std::lock_guard lock(mutex_);
    queued_.notify_all();
}

} // namespace kd
