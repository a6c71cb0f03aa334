/*
 * Reads exact byte counts from a regular file with pread at a position kept in the object, so the
 * descriptor's own offset plays no part. The size is taken once at opening and bounds each later
 * read.
 */
#include "encyclopedia/StoreFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "encyclopedia/CatalogueError.h"
#include "platform/archive/FileException.h"

StoreFile::StoreFile(const std::filesystem::path& path) : path_(path)
{
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        throw kd::FileException(path.string(), "cannot open " + path.string() + ": " + std::strerror(errno));
    struct stat info {};
    // The destructor does not run when the constructor throws, so the descriptor is closed here.
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        throw kd::FileException(path.string(), "not a regular file: " + path.string());
    }
    size_ = static_cast<std::uint64_t>(info.st_size);
}

StoreFile::~StoreFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void StoreFile::Read(void* buffer, std::size_t n)
{
    // Subtracting avoids an overflow of position_ + n, and the first test keeps size_ - n from
    // wrapping.
    if (n > size_ || position_ > size_ - n)
        throw CatalogueError("unexpected end of the encyclopedia file");
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd_, out + done, n - done, static_cast<off_t>(position_ + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw kd::FileException(path_.string(), "cannot read " + path_.string() + ": " + std::strerror(errno));
        if (got == 0)
            throw CatalogueError("unexpected end of the encyclopedia file");
        done += static_cast<std::size_t>(got);
    }
    // Moved only after a complete read, so a throw leaves the position unchanged.
    position_ += n;
}
