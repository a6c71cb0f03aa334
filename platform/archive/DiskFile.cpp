#include "platform/archive/DiskFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/archive/FileException.h"

namespace kd {

namespace {

std::string ErrorText(const char* action, const std::filesystem::path& path, int error)
{
    return std::string(action) + " " + path.string() + ": " + std::strerror(error);
}

[[noreturn]] void Fail(const char* action, const std::filesystem::path& path, int error)
{
    throw FileException(path.string(), ErrorText(action, path, error), error);
}

// With the reason the last system call left.
[[noreturn]] void Fail(const char* action, const std::filesystem::path& path) { Fail(action, path, errno); }

// Closes the descriptor and, unless released, removes the temporary file.
class TemporaryFile {
public:
    TemporaryFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~TemporaryFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_; }
    const std::string& path() const { return path_; }

    int CloseNow()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }
    void Keep() { path_.clear(); }

private:
    int fd_;
    std::string path_;
};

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
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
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

std::vector<std::uint8_t> DiskFile::ReadAll(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        Fail("cannot open", path);
    std::vector<std::uint8_t> bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            Fail("cannot read", path, error);
        }
        if (got == 0)
            break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    return bytes;
}

void DiskFile::WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                               unsigned newFileMode)
{
    const std::optional<mode_t> kept = ModeToKeep(path);
    std::string created;
    const int fd = CreateBeside(path, kept.value_or(newFileMode & 0777), created);
    if (fd < 0)
        Fail("cannot create a file beside", path);
    TemporaryFile temporary(fd, created);
    // The umask may have narrowed the mode of the file replaced; it never
    // widens what that file had.
    if (kept)
        ::fchmod(fd, *kept);

    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            Fail("cannot write", path);
        }
        done += static_cast<std::size_t>(put);
    }
    if (::fsync(fd) != 0)
        Fail("cannot flush", path);
    if (temporary.CloseNow() != 0)
        Fail("cannot close", path);
    if (::rename(temporary.path().c_str(), path.c_str()) != 0)
        Fail("cannot replace", path);
    temporary.Keep();

    // Make the rename itself durable.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace kd
