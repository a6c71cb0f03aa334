#pragma once
// An operation ended after the user has already been told why; callers stop
// without a further message.

#include <stdexcept>
#include <string>

namespace kd {

class UserException : public std::runtime_error {
public:
    explicit UserException(const std::string& what) : std::runtime_error(what) {}
};

} // namespace kd
