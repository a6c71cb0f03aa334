#pragma once
// A system-wide named lock: an exclusive flock on NAME.lock in the user's
// lock folder. Jobs of one kind and calls of one expert module exclude each
// other through it, across threads of one program and across programs. The
// lock is held while the object lives; a crashed holder loses it.
// Names are Windows-1251 plain file names (job kinds, module file names).

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/lock/LockFolder.h"
#include "platform/lock/UniqueDescriptor.h"

namespace kd {

class NamedLock {
public:
    // How long a waiting job sleeps between two tries.
    static constexpr std::chrono::milliseconds kRetryStep{2000};

    // A name that is not a plain file name (empty, "." or "..", with a
    // separator or a zero byte, too long) is refused.
    static bool IsValidName(std::string_view name);

    // The lock, or nothing when another holder has it. Throws
    // std::invalid_argument for a refused name and std::system_error when the
    // lock file cannot be opened or locked.
    static std::optional<NamedLock> TryLock(const LockFolder& folder, std::string_view name);
    static std::optional<NamedLock> TryLock(std::string_view name);

    // Tries until the lock is had, sleeping a step between tries; busy is
    // called once, the first time the lock is found held. Nothing only when
    // the cancel flag is raised, which is looked at during the sleeps too.
    static std::optional<NamedLock> Lock(const LockFolder& folder, std::string_view name,
                                         const std::atomic<bool>* cancel, const std::function<void()>& busy = {},
                                         std::chrono::milliseconds step = kRetryStep);
    static std::optional<NamedLock> Lock(std::string_view name, const std::atomic<bool>* cancel,
                                         const std::function<void()>& busy = {},
                                         std::chrono::milliseconds step = kRetryStep);

    NamedLock(NamedLock&&) noexcept = default;
    NamedLock& operator=(NamedLock&&) noexcept = default;

    const std::string& Name() const { return name_; }

private:
    NamedLock(std::string name, UniqueDescriptor file);

    std::string name_;
    UniqueDescriptor file_;
};

} // namespace kd
