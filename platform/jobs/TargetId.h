#pragma once
// The address of a message target, handed out by the bridge at registration.
// Ids are never used twice, so a message for a target that is gone never
// reaches a newer one.

#include <cstdint>

namespace kd {

enum class TargetId : std::uint64_t { None = 0 };

} // namespace kd
