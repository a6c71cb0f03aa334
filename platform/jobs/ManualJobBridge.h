#pragma once
// A bridge whose queue is emptied only when the user-interface thread calls
// Pump: the bridge of tests, and of runs without an event loop.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

#include "platform/jobs/JobBridge.h"

namespace kd {

class ManualJobBridge : public JobBridge {
public:
    ManualJobBridge() = default;

    // Runs the queued handlers on the calling thread, which must be the one
    // that constructed the bridge; returns how many ran.
    std::size_t Pump() { return DispatchQueued(); }
    std::size_t Queued() const { return QueuedCount(); }
    // Waits until at least count messages are queued, or the time is up;
    // false then.
    bool WaitUntilQueued(std::size_t count, std::chrono::milliseconds timeout);

protected:
    void RequestDispatch() override;

private:
    std::mutex mutex_;
    std::condition_variable queued_;
};

} // namespace kd
