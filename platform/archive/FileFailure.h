#pragma once
// The failures of the operating system on files, thrown as FileException
// with what failed for a log and the errno value for the user's message.

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/archive/FileException.h"

namespace kd {

inline std::string FileErrorText(const char* action, const std::filesystem::path& path, int error)
{
    return std::string(action) + " " + path.string() + ": " + std::strerror(error);
}

// With the reason the last system call left unless another is given.
[[noreturn]] inline void FailOnFile(const char* action, const std::filesystem::path& path, int error = errno)
{
    throw FileException(path.string(), FileErrorText(action, path, error), error);
}

} // namespace kd
