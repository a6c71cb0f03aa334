/*
 * Ties a file descriptor to one object that can be moved but not copied, so that each descriptor
 * is closed once.
 */
#pragma once
// An open file descriptor, closed with its owner.

#include <unistd.h>

#include <utility>

namespace kd {

class UniqueDescriptor {
public:
    UniqueDescriptor() = default;
    explicit UniqueDescriptor(int fd) : fd_(fd) {}
    ~UniqueDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    UniqueDescriptor(UniqueDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueDescriptor& operator=(UniqueDescriptor&& other) noexcept
    {
        // The temporary takes the new descriptor, swaps, and closes the old one as it dies. On a
        // self-move it hands the same descriptor back and closes nothing.
        UniqueDescriptor(std::move(other)).Swap(*this);
        return *this;
    }
    UniqueDescriptor(const UniqueDescriptor&) = delete;
    UniqueDescriptor& operator=(const UniqueDescriptor&) = delete;

    int Get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    void Swap(UniqueDescriptor& other) noexcept { std::swap(fd_, other.fd_); }

    int fd_ = -1;
};

} // namespace kd
