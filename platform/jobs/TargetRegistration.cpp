/*
 * A handle with a null bridge owns no registration, and moving leaves the source in that state, so
 * an entry is unregistered by one handle only. Reset may therefore be called repeatedly.
 */
#include "platform/jobs/TargetRegistration.h"

#include <utility>

#include "platform/jobs/JobBridge.h"

namespace kd {

TargetRegistration::~TargetRegistration()
{
    Reset();
}

TargetRegistration::TargetRegistration(TargetRegistration&& other) noexcept
    : bridge_(std::exchange(other.bridge_, nullptr)), id_(std::exchange(other.id_, TargetId::None))
{
}

TargetRegistration& TargetRegistration::operator=(TargetRegistration&& other) noexcept
{
    if (this != &other) {
        // The old entry ends before its id is overwritten; otherwise no handle could unregister
        // it.
        Reset();
        bridge_ = std::exchange(other.bridge_, nullptr);
        id_ = std::exchange(other.id_, TargetId::None);
    }
    return *this;
}

void TargetRegistration::Reset()
{
    if (bridge_ != nullptr)
        bridge_->Unregister(id_);
    bridge_ = nullptr;
    id_ = TargetId::None;
}

} // namespace kd
