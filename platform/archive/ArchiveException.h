#pragma once
// Failure of reading or writing the archive format: the file is damaged or
// was not written by this program.

#include <stdexcept>
#include <string>

namespace kd {

class ArchiveException : public std::runtime_error {
public:
    enum class Cause { Generic, EndOfFile, BadIndex, BadClass, BadSchema, Limit };

    ArchiveException(Cause cause, const std::string& what)
        : std::runtime_error(what), cause_(cause) {}

    Cause cause() const { return cause_; }

private:
    Cause cause_;
};

} // namespace kd
