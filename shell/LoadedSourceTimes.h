#pragma once
// The part of a loaded-file record of the programme job that updates the
// sources' times: which expert served which period and channels, and what
// the source said about itself.

#include <cstdint>
#include <ctime>
#include <vector>

struct LoadedSourceTimes {
    std::uint32_t expertId = 0;
    std::time_t periodStart = 0;
    std::time_t periodEnd = 0;
    std::time_t sourceStamp = 0;
    std::time_t retryTime = 0;
    // Only files whose content lies mostly inside the period count.
    bool periodCovered = false;
    // Pairs (channel id, status bits).
    std::vector<std::uint16_t> channels;
};
