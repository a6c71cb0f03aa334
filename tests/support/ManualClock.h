#pragma once
// Pins the program's clock (core/TvDate.h) to a moment the test keeps in a
// variable and moves by hand: each reading takes the variable's value then.
// The system clock is back when it ends; the variable must outlive it.

#include <ctime>

#include "core/TvDate.h"

namespace kd::test {

class ManualClock {
public:
    explicit ManualClock(const std::time_t& now) { SetClock([&now] { return now; }); }
    explicit ManualClock(std::time_t&&) = delete;
    ~ManualClock() { SetClock({}); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
};

} // namespace kd::test
