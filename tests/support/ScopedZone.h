#pragma once
// Pins the local time zone (TZ) for a test's length and puts the old one
// back when it ends; the C library reads the zone again both times.

#include <ctime>
#include <optional>

#include "tests/support/ScopedEnvironment.h"

namespace kd::test {

class ScopedZone {
public:
    explicit ScopedZone(const char* zone) : variable_(std::in_place, "TZ", zone) { tzset(); }
    ~ScopedZone()
    {
        variable_.reset();
        tzset();
    }
    ScopedZone(const ScopedZone&) = delete;
    ScopedZone& operator=(const ScopedZone&) = delete;

private:
    std::optional<ScopedEnvironment> variable_;
};

} // namespace kd::test
