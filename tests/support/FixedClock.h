#pragma once
// Pins the program's clock (core/TvDate.h) to one moment for a test's length;
// the system clock is back when it ends. Tests never read the wall clock.

#include <ctime>

#include "core/TvDate.h"

namespace kd::test {

class FixedClock {
public:
    explicit FixedClock(std::time_t now) { SetClock([now] { return now; }); }
    ~FixedClock() { SetClock({}); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};

} // namespace kd::test
