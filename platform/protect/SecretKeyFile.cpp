/*
 * Keeps a random key in a private file and hands it out only after checking the type, owner, mode
 * and size of that file. LoadOrCreate tries Load, falls back on Create and then loads again, so
 * the key it returns has come from the file either way. Create fills and flushes a temporary file
 * before it links it to the final name. A missing file and a lost race are ordinary results, not
 * exceptions.
 */
#include "platform/protect/SecretKeyFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/rand.h>

#include "platform/protect/ProtectException.h"

namespace kd {

namespace {

constexpr mode_t kFolderMode = 0700;

// An error of 0 means there is no errno text to add, as when the file was reached but is unfit.
[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error = 0)
{
    std::string text = what + " " + path.string();
    if (error != 0)
        text += std::string(": ") + std::strerror(error);
    throw ProtectException(text);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    int Close()
    {
        // The descriptor is given up even when close fails, so the destructor does not close a
        // number that another thread may have been given by then.
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Unlinks the temporary name of a key file that is being made.
class TemporaryName {
public:
    explicit TemporaryName(std::string path) : path_(std::move(path)) {}
    ~TemporaryName() { ::unlink(path_.c_str()); }
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;

    const std::string& get() const { return path_; }

private:
    std::string path_;
};

void MakeFolders(const std::filesystem::path& folder)
{
    std::filesystem::path partial;
    for (const auto& part : folder) {
        // For "/a/b" this tests "/", "/a" and "/a/b" in turn, so that each new folder gets the
        // private mode. EEXIST below means that someone else made the folder in between.
        partial /= part;
        struct stat info {};
        if (::stat(partial.c_str(), &info) == 0)
            continue;
        if (::mkdir(partial.c_str(), kFolderMode) != 0 && errno != EEXIST)
            Fail("cannot create the folder", partial, errno);
    }
}

bool ReadExactly(int fd, std::uint8_t* into, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, into + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        // At the end of the file read leaves errno alone, but the caller reports errno, so a value
        // is set here.
        if (got == 0)
            errno = EIO;  // the file ended early
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

bool WriteExactly(int fd, const std::uint8_t* from, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(fd, from + done, size - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put == 0)
            errno = EIO;
        if (put <= 0)
            return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

} // namespace

SecretKeyFile::SecretKeyFile(std::filesystem::path path) : path_(std::move(path)) {}

std::optional<SecretKey> SecretKeyFile::Load() const
{
    Descriptor file(::open(path_.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        Fail("cannot open the key file", path_, errno);
    }
    // The checks go through the open descriptor and not the path, so they describe the very file
    // that is read below, even if the name is replaced meanwhile.
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        Fail("cannot inspect the key file", path_, errno);
    if (!S_ISREG(info.st_mode))
        Fail("the key file is not a regular file:", path_);
    if (info.st_uid != ::geteuid())
        Fail("the key file belongs to another user:", path_);
    // Mode 0640 leaves 040 here and is refused; 0600 and 0400 leave 0.
    if ((info.st_mode & 077) != 0)
        Fail("the key file is open to group or others (it must be 0600):", path_);
    if (info.st_size != static_cast<off_t>(SecretKey::kSize))
        Fail("the key file does not hold a key of 32 bytes:", path_);
    SecretKey key;
    if (!ReadExactly(file.get(), key.data(), SecretKey::kSize))
        Fail("cannot read the key file", path_, errno);
    return key;
}

SecretKey SecretKeyFile::LoadOrCreate() const
{
    if (auto key = Load())
        return *key;
    Create();
    // Whether this call or a concurrent one made it, the file now decides.
    if (auto key = Load())
        return *key;
    Fail("the key file vanished after it was made:", path_);
}

bool SecretKeyFile::Create() const
{
    const std::filesystem::path folder = path_.has_parent_path() ? path_.parent_path() : ".";
    MakeFolders(folder);

    // The key is written under a temporary name and then linked to its own
    // name, which fails when it exists: no reader ever sees half a key and a
    // key made concurrently is never replaced.
    std::string pattern = path_.string() + ".XXXXXX";
    Descriptor file(::mkstemp(pattern.data()));  // made 0600
    if (file.get() < 0)
        Fail("cannot create a file beside", path_, errno);
    // Built after mkstemp, which writes the chosen name into pattern, and after the check, so that
    // only a file made here is unlinked.
    const TemporaryName temporary(pattern);

    SecretKey key;
    if (RAND_bytes(key.data(), static_cast<int>(SecretKey::kSize)) != 1)
        throw ProtectException("the random generator failed");
    if (!WriteExactly(file.get(), key.data(), SecretKey::kSize))
        Fail("cannot write", temporary.get(), errno);
    // The bytes are flushed before the link is made, or a crash could leave the final name on a
    // file without its key.
    if (::fsync(file.get()) != 0)
        Fail("cannot flush", temporary.get(), errno);
    if (file.Close() != 0)
        Fail("cannot close", temporary.get(), errno);
    // link gives the same file a second name. The destructor of temporary then removes the first
    // one, also when another key got there before.
    if (::link(temporary.get().c_str(), path_.c_str()) != 0) {
        if (errno == EEXIST)
            return false;
        Fail("cannot create the key file", path_, errno);
    }
    // Flushing the folder helps the new name itself survive a crash. The key is already in place,
    // so a failure here is ignored.
    const Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
    return true;
}

} // namespace kd
