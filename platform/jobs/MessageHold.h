#pragma once
// Holds back the job messages of one target while it lives: they wait in
// the bridge's queue, their senders with them, and are handled in their
// order once the hold ends.

#include "platform/jobs/JobBridge.h"
#include "platform/jobs/TargetId.h"

namespace kd {

class MessageHold {
public:
    MessageHold(JobBridge& bridge, TargetId target) : bridge_(bridge), target_(target) { bridge_.Hold(target_); }
    ~MessageHold() { bridge_.Release(target_); }
    MessageHold(const MessageHold&) = delete;
    MessageHold& operator=(const MessageHold&) = delete;

private:
    JobBridge& bridge_;
    const TargetId target_;
};

} // namespace kd
