#include "platform/archive/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <random>

#include "platform/archive/FileFailure.h"

namespace kd {

namespace {

// A new file beside the path with a name nobody can foresee, made
// exclusively (so never through a link planted there) with the mode less the
// umask, which the kernel takes off: the process umask is never touched, as
// other threads create files meanwhile. -1 and errno on failure.
int CreateBeside(const std::filesystem::path& path, mode_t mode, std::string& created)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = path.string() + ".";
        for (int i = 0; i < 8; ++i)
            name += kLetters[letter(random)];
        const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            created = std::move(name);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

// The mode the new file takes over from the file it replaces: only from a
// regular file of this user, never through a link, and never its set-id
// bits or write for the group and others. Nothing otherwise.
std::optional<mode_t> ModeToKeep(const std::filesystem::path& path)
{
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode) || existing.st_uid != ::geteuid())
        return std::nullopt;
    return existing.st_mode & 0755;
}

} // namespace

ReplacingFile::ReplacingFile(std::filesystem::path path, unsigned newFileMode) : path_(std::move(path))
{
    const std::optional<mode_t> kept = ModeToKeep(path_);
    fd_ = CreateBeside(path_, kept.value_or(newFileMode & 0777), temporary_);
    if (fd_ < 0)
        FailOnFile("cannot create a file beside", path_);
    // The umask may have narrowed the mode of the file replaced; it never
    // widens what that file had.
    if (kept)
        ::fchmod(fd_, *kept);
}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : path_(std::move(other.path_)), temporary_(std::move(other.temporary_)), fd_(other.fd_)
{
    other.temporary_.clear();
    other.fd_ = -1;
}

ReplacingFile::~ReplacingFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
}

void ReplacingFile::Write(std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            FailOnFile("cannot write", path_);
        }
        done += static_cast<std::size_t>(put);
    }
}

void ReplacingFile::Write(std::string_view bytes)
{
    Write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string ReplacingFile::ReadBack() const
{
    std::string bytes;
    char chunk[65536];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd_, chunk, sizeof chunk, at);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            FailOnFile("cannot read", path_);
        }
        if (got == 0)
            return bytes;
        bytes.append(chunk, static_cast<std::size_t>(got));
        at += got;
    }
}

void ReplacingFile::Truncate()
{
    if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0)
        FailOnFile("cannot write", path_);
}

void ReplacingFile::StartFlush()
{
    // Only a hint: Commit flushes whatever it did not do.
    ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void ReplacingFile::Commit(bool syncFolder)
{
    if (::fsync(fd_) != 0)
        FailOnFile("cannot flush", path_);
    const int result = ::close(fd_);
    fd_ = -1;
    if (result != 0)
        FailOnFile("cannot close", path_);
    if (::rename(temporary_.c_str(), path_.c_str()) != 0)
        FailOnFile("cannot replace", path_);
    temporary_.clear();
    if (syncFolder)
        SyncFolder(path_.has_parent_path() ? path_.parent_path() : ".");
}

void ReplacingFile::SyncFolder(const std::filesystem::path& folder)
{
    // Makes the renames themselves durable.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace kd
