#pragma once
// The flag by which the user-interface thread tells a job to stop. Set once,
// from any thread; the job polls it at its checkpoints.

#include <atomic>

namespace kd {

class CancelFlag {
public:
    CancelFlag() = default;
    CancelFlag(const CancelFlag&) = delete;
    CancelFlag& operator=(const CancelFlag&) = delete;

    void Cancel() noexcept;
    bool IsCancelled() const noexcept;
    // Throws CKdException once the flag is set.
    void ThrowIfCancelled() const;

private:
    std::atomic<bool> cancelled_{false};
};

} // namespace kd
