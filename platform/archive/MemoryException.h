#pragma once
// An allocation that cannot be made (a size that no real file can need).

#include <stdexcept>
#include <string>

namespace kd {

class MemoryException : public std::runtime_error {
public:
    explicit MemoryException(const std::string& what) : std::runtime_error(what) {}
};

} // namespace kd
