#pragma once
// Failure of the operating system on a file: open, read, write, rename.

#include <stdexcept>
#include <string>

namespace kd {

class FileException : public std::runtime_error {
public:
    FileException(const std::string& path, const std::string& what)
        : std::runtime_error(what), path_(path) {}

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace kd
