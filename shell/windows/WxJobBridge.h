#pragma once
// The job bridge of the running program: the queued messages are handled
// from the wx event loop, one CallAfter at a time however many messages a
// burst brings.
//
// Built and destroyed on the user-interface thread, while the wx application
// exists; a call still queued in wx when the bridge is gone does nothing.

#include <atomic>
#include <memory>

#include "platform/jobs/JobBridge.h"

class WxJobBridge : public kd::JobBridge {
public:
    WxJobBridge();
    ~WxJobBridge() override;

protected:
    void RequestDispatch() override;

private:
    struct Alive {};

    void Dispatch();

    // Set while a call is queued in wx and has not started emptying the queue.
    std::atomic<bool> requested_{false};
    const std::shared_ptr<const Alive> alive_ = std::make_shared<const Alive>();
};
