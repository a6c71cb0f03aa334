/*
 * Cancel stores with release and IsCancelled loads with acquire, so a job that sees the flag also
 * sees what was written before it.
 */
#include "platform/jobs/CancelFlag.h"

#include "platform/jobs/CKdException.h"

namespace kd {

void CancelFlag::Cancel() noexcept
{
    cancelled_.store(true, std::memory_order_release);
}

bool CancelFlag::IsCancelled() const noexcept
{
    return cancelled_.load(std::memory_order_acquire);
}

void CancelFlag::ThrowIfCancelled() const
{
    if (IsCancelled())
        throw CKdException();
}

} // namespace kd
