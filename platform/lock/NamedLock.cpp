/*
 * Turns a name into a file in the lock folder and holds an exclusive flock on it for as long as
 * the file stays open. TryLock makes one attempt and tells a lock held elsewhere (no value) from a
 * real failure (an exception). Lock repeats TryLock, pausing for step between attempts and
 * watching the cancel flag. The overloads without a folder check the name and then use the user's
 * own folder.
 */
#include "platform/lock/NamedLock.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "platform/text/Cp1251.h"

namespace kd {

namespace {

constexpr std::string_view kExtension = ".lock";
// How often a sleeping wait looks at the cancel flag.
constexpr std::chrono::milliseconds kCancelPoll{50};

// A null pointer means the wait cannot be cancelled. Relaxed order is enough because no other data
// is read on the strength of the flag.
bool IsCancelled(const std::atomic<bool>* cancel)
{
    return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

std::string FileNameOf(std::string_view name)
{
    if (!NamedLock::IsValidName(name))
        throw std::invalid_argument("not a plain file name for a lock: " + Cp1251ToUtf8(name));
    return Cp1251ToUtf8(name) + std::string(kExtension);
}

} // namespace

bool NamedLock::IsValidName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // The length 3 is given because the set ends in a NUL, at which a plain literal would be cut
    // off.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return false;
    // The limit counts UTF-8 bytes, not characters: 126 Cyrillic letters become 252 bytes, and
    // with the extension's 5 that is 257, over a NAME_MAX of 255.
    return Cp1251ToUtf8(name).size() + kExtension.size() <= NAME_MAX;
}

NamedLock::NamedLock(std::string name, UniqueDescriptor file) : name_(std::move(name)), file_(std::move(file)) {}

std::optional<NamedLock> NamedLock::TryLock(const LockFolder& folder, std::string_view name)
{
    const std::string fileName = FileNameOf(name);
    UniqueDescriptor file(
        ::openat(folder.Descriptor(), fileName.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
    if (!file)
        throw std::system_error(errno, std::generic_category(),
                                "cannot open the lock file " + (folder.Path() / fileName).string());
    // Every holder opens the file anew, so two holders in one process have
    // two open files and their flocks exclude each other.
    int locked;
    // A signal may interrupt flock; that says nothing about the lock, so the call is repeated.
    do
        locked = ::flock(file.Get(), LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        if (errno == EWOULDBLOCK)
            return std::nullopt;
        throw std::system_error(errno, std::generic_category(),
                                "cannot lock " + (folder.Path() / fileName).string());
    }
    return NamedLock(std::string(name), std::move(file));
}

std::optional<NamedLock> NamedLock::TryLock(std::string_view name)
{
    // Called for its check alone: a bad name throws before any folder is made.
    FileNameOf(name);
    return TryLock(LockFolder::ForUser(), name);
}

std::optional<NamedLock> NamedLock::Lock(const LockFolder& folder, std::string_view name,
                                         const std::atomic<bool>* cancel, const std::function<void()>& busy,
                                         std::chrono::milliseconds step)
{
    FileNameOf(name);
    for (bool first = true;; first = false) {
        // Looked at before the attempt, so a wait already cancelled takes no lock even when it is
        // free.
        if (IsCancelled(cancel))
            return std::nullopt;
        if (auto lock = TryLock(folder, name))
            return lock;
        // Runs at most once per wait, after the first failed attempt, and not at all when the lock
        // is free at once.
        if (first && busy)
            busy();
        // The deadline is fixed before the sleeps, which are cut into slices so that a cancel is
        // noticed early. A step of 120 ms sleeps about 50, 50 and 20 ms; a step of zero retries at
        // once.
        const auto retry = std::chrono::steady_clock::now() + step;
        for (auto now = std::chrono::steady_clock::now(); now < retry; now = std::chrono::steady_clock::now()) {
            if (IsCancelled(cancel))
                return std::nullopt;
            std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kCancelPoll, retry - now));
        }
    }
}

std::optional<NamedLock> NamedLock::Lock(std::string_view name, const std::atomic<bool>* cancel,
                                         const std::function<void()>& busy, std::chrono::milliseconds step)
{
    FileNameOf(name);
    return Lock(LockFolder::ForUser(), name, cancel, busy, step);
}

} // namespace kd
