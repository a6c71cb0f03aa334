#pragma once
// The protector cannot work: its key file cannot be made, is unfit for use, or
// the cipher library failed. A damaged protected text is not an exception.

#include <stdexcept>
#include <string>

namespace kd {

class ProtectException : public std::runtime_error {
public:
    explicit ProtectException(const std::string& what) : std::runtime_error(what) {}
};

} // namespace kd
