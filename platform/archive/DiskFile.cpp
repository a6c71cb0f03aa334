#include "platform/archive/DiskFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/archive/FileException.h"
#include "platform/archive/ReplacingFile.h"

namespace kd {

namespace {

std::string ErrorText(const char* action, const std::filesystem::path& path, int error)
{
    return std::string(action) + " " + path.string() + ": " + std::strerror(error);
}

} // namespace

std::vector<std::uint8_t> DiskFile::ReadAll(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw FileException(path.string(), ErrorText("cannot open", path, errno));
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
            throw FileException(path.string(), ErrorText("cannot read", path, error));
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
    ReplacingFile file(path, newFileMode);
    file.Write(bytes);
    file.Commit();
}

} // namespace kd
