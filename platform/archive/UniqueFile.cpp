/*
 * Opens a descriptor first, since fopen cannot ask for O_NOFOLLOW, then wraps it in a stream.
 */
#include "platform/archive/UniqueFile.h"

#include <fcntl.h>
#include <unistd.h>

namespace kd {

UniqueFile OpenForAppending(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    UniqueFile file(::fdopen(fd, "ab"));
    // fdopen takes the descriptor over only on success.
    if (!file)
        ::close(fd);
    return file;
}

} // namespace kd
