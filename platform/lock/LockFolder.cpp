#include "platform/lock/LockFolder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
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

std::filesystem::path LockFolder::DefaultPath()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/')
        return std::filesystem::path(runtime) / "kadrum";
    return std::filesystem::path("/tmp") / ("kadrum-" + std::to_string(::geteuid()));
}

LockFolder LockFolder::ForUser() { return LockFolder(DefaultPath()); }

LockFolder::LockFolder(std::filesystem::path path) : path_(std::move(path))
{
    const bool made = ::mkdir(path_.c_str(), kFolderMode) == 0;
    if (!made && errno != EEXIST)
        Fail(errno, "cannot create the lock folder", path_);
    // No following of a link someone put in place of the folder.
    folder_ = UniqueDescriptor(::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder_)
        Fail(errno, "cannot open the lock folder", path_);
    if (made && ::fchmod(folder_.Get(), kFolderMode) != 0)
        Fail(errno, "cannot protect the lock folder", path_);
    struct stat info {};
    if (::fstat(folder_.Get(), &info) != 0)
        Fail(errno, "cannot inspect the lock folder", path_);
    if (info.st_uid != ::geteuid())
        Fail(EPERM, "the lock folder belongs to another user:", path_);
    if ((info.st_mode & 077) != 0)
        Fail(EPERM, "the lock folder is open to group or others:", path_);
}

} // namespace kd
