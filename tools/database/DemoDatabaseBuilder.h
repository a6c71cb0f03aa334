#pragma once
// Builds the demo programme database from its source: an entry for every
// channel of the kernel, subscribed for the source's channels, and the
// source's week placed at a given Monday. The programmes stand in their
// channel-days, the showings of one film share it, each channel's week is one
// listing, the marks are set as the user sets them, and the films the source
// names for reviews wait in the review queue in the order of their first
// showing.

#include <cstdint>
#include <ctime>
#include <memory>

#include "tools/database/DemoDatabaseSource.h"

class CKdBase;
class CKdKernel;

class DemoDatabaseBuilder {
public:
    // The expert the demo programmes name as their source, "DEMO" packed.
    static constexpr std::uint32_t kSource = 0x44454D4F;

    // The Monday of the week a day value lies in.
    static std::time_t MondayOf(std::time_t day);
    // The Monday of the current television week.
    static std::time_t CurrentMonday();
    // The local time of the showing in the week of the Monday; a showing
    // before 05:00 lies in the night after its day.
    static std::time_t StartOf(std::time_t monday, const DemoDatabaseSource::Showing& showing);

    // Throws std::runtime_error when the source subscribes a channel the
    // kernel lacks or gives two showings of one channel the same start.
    // Without queueReviews no film waits for reviews.
    static std::unique_ptr<CKdBase> Build(const DemoDatabaseSource& source, const CKdKernel& kernel,
                                          std::time_t monday, bool queueReviews = true);
};
