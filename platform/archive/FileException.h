#pragma once
// Failure of the operating system on a file: open, read, write, rename. The
// text says what failed for a log; the errno value says why, for a message
// in the user's words.

#include <stdexcept>
#include <string>

namespace kd {

class FileException : public std::runtime_error {
public:
    FileException(const std::string& path, const std::string& what, int error = 0)
        : std::runtime_error(what), path_(path), error_(error) {}

    const std::string& path() const { return path_; }
    // The errno value; 0 when the system gave none.
    int error() const { return error_; }

private:
    std::string path_;
    int error_;
};

} // namespace kd
