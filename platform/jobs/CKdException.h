#pragma once
// A job was told to stop: thrown at the job's next look at its cancel flag,
// and caught by the job body, which releases what it holds and ends.

#include <exception>

namespace kd {

class CKdException : public std::exception {
public:
    const char* what() const noexcept override { return "the job was cancelled"; }
};

} // namespace kd
