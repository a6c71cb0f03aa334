#pragma once
// The outcome of the completeness check of start times: the programme groups
// whose listings were an hour off, for CKdBase::ShiftByHour.

#include <cstdint>
#include <vector>

struct StartTimeCorrections {
    // The newest group key the check examined.
    std::uint32_t lastCheckedGroupKey = 0;
    // Group keys whose programmes move by +60 and by -60 minutes; each list
    // ascending, each key once.
    std::vector<std::uint32_t> laterKeys;
    std::vector<std::uint32_t> earlierKeys;
};
