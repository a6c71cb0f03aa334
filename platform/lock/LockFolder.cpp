/*
 * Finds or makes a private folder and keeps it open, so that lock files can be opened relative to
 * its descriptor. ForUser passes the paths built from the environment to FirstSafe, which tries
 * the constructor on them in turn and returns the first folder that passes. The constructor
 * reports a refusal by throwing, and FirstSafe gathers those texts for the case that no candidate
 * is left.
 */
#include "platform/lock/LockFolder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace kd {

namespace {

constexpr mode_t kFolderMode = 0700;

[[noreturn]] void Fail(int error, const std::string& what, const std::filesystem::path& path)
{
    throw std::system_error(error, std::generic_category(), what + " " + path.string());
}

} // namespace

std::vector<std::filesystem::path> LockFolder::CandidatePaths()
{
    std::vector<std::filesystem::path> candidates;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An unset, empty or relative value falls through to /tmp, where the user id keeps the folders
    // of different users apart.
    if (runtime != nullptr && runtime[0] == '/')
        candidates.push_back(std::filesystem::path(runtime) / "kadrum");
    else
        candidates.push_back(std::filesystem::path("/tmp") / ("kadrum-" + std::to_string(::geteuid())));

    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache != nullptr && cache[0] == '/') {
        candidates.push_back(std::filesystem::path(cache) / "kadrum");
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        candidates.push_back(std::filesystem::path(home) / ".cache" / "kadrum");
    } else {
        std::vector<char> buffer(16384);
        passwd entry {};
        passwd* found = nullptr;
        // getpwuid_r returns 0 with a null result when the user has no entry, so both are tested.
        // Without a usable home the list holds just the first candidate.
        if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
            found->pw_dir != nullptr && found->pw_dir[0] == '/')
            candidates.push_back(std::filesystem::path(found->pw_dir) / ".cache" / "kadrum");
    }
    return candidates;
}

LockFolder LockFolder::FirstSafe(const std::vector<std::filesystem::path>& candidates)
{
    std::string refused;
    // This code is thrown when the list is empty; otherwise the error carries the code of the last
    // refusal.
    int lastError = ENOENT;
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code ignored; // a parent that cannot be made fails the folder below
        std::filesystem::create_directories(candidate.parent_path(), ignored);
        try {
            return LockFolder(candidate);
        } catch (const std::system_error& error) {
            refused += refused.empty() ? "" : "; ";
            refused += error.what();
            lastError = error.code().value();
        }
    }
    throw std::system_error(lastError, std::generic_category(), "no lock folder of this user's alone: " + refused);
}

LockFolder LockFolder::ForUser() { return FirstSafe(CandidatePaths()); }

LockFolder::LockFolder(std::filesystem::path path) : path_(std::move(path))
{
    // Trying mkdir first, rather than looking first, tells reliably whether this call made the
    // folder. One that already exists goes on to the checks below.
    const bool made = ::mkdir(path_.c_str(), kFolderMode) == 0;
    if (!made && errno != EEXIST)
        Fail(errno, "cannot create the lock folder", path_);
    // No following of a link someone put in place of the folder.
    folder_ = UniqueDescriptor(::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder_)
        Fail(errno, "cannot open the lock folder", path_);
    // The umask may have taken bits from mkdir's mode: 0277 would turn 0700 into 0500. A folder
    // found in place is not changed, only judged.
    if (made && ::fchmod(folder_.Get(), kFolderMode) != 0)
        Fail(errno, "cannot protect the lock folder", path_);
    // The checks read the open descriptor, not the path, so they apply to the very folder in which
    // the lock files are later opened.
    struct stat info {};
    if (::fstat(folder_.Get(), &info) != 0)
        Fail(errno, "cannot inspect the lock folder", path_);
    if (info.st_uid != ::geteuid())
        Fail(EPERM, "the lock folder belongs to another user:", path_);
    // For example, 0750 & 077 leaves 050 and is refused, while 0700 leaves 0.
    if ((info.st_mode & 077) != 0)
        Fail(EPERM, "the lock folder is open to group or others:", path_);
}

} // namespace kd
