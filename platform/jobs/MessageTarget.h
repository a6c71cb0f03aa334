#pragma once
// A window that receives job messages: the main frame and the wizard pages
// that run jobs.

#include "platform/jobs/JobMessage.h"

namespace kd {

class MessageTarget {
public:
    virtual ~MessageTarget() = default;

    // Runs on the user-interface thread. The payload is the handler's: it may
    // take it, and what it leaves is deleted when the handler returns.
    virtual void HandleJobMessage(JobMessage& message) = 0;

protected:
    MessageTarget() = default;
    MessageTarget(const MessageTarget&) = default;
    MessageTarget& operator=(const MessageTarget&) = default;
};

} // namespace kd
