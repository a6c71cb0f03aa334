#pragma once
// Pins the program's clock (CurrentTime) to one moment for a test's length
// and gives the system clock back when it ends.

#include <ctime>

#include "core/TvDate.h"

namespace kd::test {

class ClockPin {
public:
    explicit ClockPin(std::time_t now) { SetClock([now] { return now; }); }
    ~ClockPin() { SetClock({}); }
    ClockPin(const ClockPin&) = delete;
    ClockPin& operator=(const ClockPin&) = delete;
};

} // namespace kd::test
