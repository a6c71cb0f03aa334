#pragma once
// A target's entry in a bridge, for as long as this handle lives. Ending it
// drops the messages still queued for the target: posted payloads are
// deleted, waiting senders get "not delivered" and keep theirs.

#include "platform/jobs/TargetId.h"

namespace kd {

class JobBridge;

class TargetRegistration {
public:
    TargetRegistration() = default;
    ~TargetRegistration();
    TargetRegistration(TargetRegistration&& other) noexcept;
    TargetRegistration& operator=(TargetRegistration&& other) noexcept;
    TargetRegistration(const TargetRegistration&) = delete;
    TargetRegistration& operator=(const TargetRegistration&) = delete;

    // TargetId::None once reset or moved from.
    TargetId Id() const { return id_; }
    // Unregisters now; a target whose handler uses its members calls this
    // first in its destructor.
    void Reset();

private:
    friend class JobBridge;
    TargetRegistration(JobBridge& bridge, TargetId id) : bridge_(&bridge), id_(id) {}

    JobBridge* bridge_ = nullptr;
    TargetId id_ = TargetId::None;
};

} // namespace kd
