/*
 * Writes go to a temporary file whose descriptor and name are tracked separately: Close gives up
 * the descriptor, while the name stays until Commit renames the file or Discard unlinks it. A
 * failed write or close is remembered and makes Commit refuse.
 */
#include "platform/archive/PendingFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace kd {

namespace fs = std::filesystem;

PendingFile::PendingFile(fs::path target) : target_(std::move(target))
{
    std::string pattern = target_.string() + ".XXXXXX";
    // Replaces the six X's in place, so pattern then holds the real name.
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ >= 0)
        temporary_ = std::move(pattern);
}

PendingFile::PendingFile(PendingFile&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::move(other.temporary_)), fd_(other.fd_),
      failed_(other.failed_), size_(other.size_)
{
    // A moved-from string has no guaranteed value; clearing it keeps the other destructor from
    // unlinking this file.
    other.temporary_.clear();
    other.fd_ = -1;
}

PendingFile::~PendingFile() { Discard(); }

void PendingFile::Discard()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
}

bool PendingFile::Write(std::string_view bytes)
{
    if (fd_ < 0 || failed_)
        return false;
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd_, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR)
                continue;
            failed_ = true;
            return false;
        }
        // A write may be partial: of 10 bytes with 4 put, 6 remain for the next round.
        bytes.remove_prefix(static_cast<std::size_t>(put));
        size_ += static_cast<std::uint64_t>(put);
    }
    return true;
}

bool PendingFile::Close()
{
    if (fd_ < 0)
        return false;
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0)
        failed_ = true;
    return !failed_;
}

bool PendingFile::Commit()
{
    if (fd_ >= 0)
        Close();
    if (temporary_.empty() || failed_ || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        Discard();
        return false;
    }
    // Nothing is left for the destructor to unlink.
    temporary_.clear();
    return true;
}

} // namespace kd
