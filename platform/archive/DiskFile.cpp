/*
 * Reads a whole file into memory, or replaces one by passing the bytes through a ReplacingFile;
 * both report failure by throwing.
 */
#include "platform/archive/DiskFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/archive/FileFailure.h"
#include "platform/archive/ReplacingFile.h"

namespace kd {

std::vector<std::uint8_t> DiskFile::ReadAll(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        FailOnFile("cannot open", path);
    std::vector<std::uint8_t> bytes;
    // The size only saves reallocations: the loop reads until read returns 0, so a file that grows
    // meanwhile or reports size 0 is still read whole.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // Saved first, since close may overwrite errno.
            const int error = errno;
            ::close(fd);
            FailOnFile("cannot read", path, error);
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
    // If Write or Commit throws, this object's destructor removes the temporary file.
    ReplacingFile file(path, newFileMode);
    file.Write(bytes);
    file.Commit();
}

} // namespace kd
