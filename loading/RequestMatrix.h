#pragma once
// What the programme job asks one expert to download: the channels wanted
// from it (ascending ids), a window of 63 days from the Monday of the week
// four weeks back, and one status byte per day and channel, day-major
// (day × channels + position): 0 load programmes and announcements, bit
// 0x01 the programmes are there, bit 0x02 the announcements are there, 3
// nothing wanted. The database and the kernel are only read.

#include <cstdint>
#include <ctime>
#include <vector>

class CKdBase;
class CKdExpert;
class CKdKernel;

struct RequestMatrix {
    static constexpr std::int32_t kDays = 63;
    // Status bytes.
    static constexpr std::uint8_t kProgrammesThere = 0x01;
    static constexpr std::uint8_t kAnnouncementsThere = 0x02;
    static constexpr std::uint8_t kNothingWanted = 0x03;
    // A day holds more programmes than this to count as full.
    static constexpr std::size_t kFullDay = 8;

    std::vector<std::uint16_t> channels;
    std::time_t firstDay = 0;
    // 0 when no channel is wanted; then nothing else is built.
    std::int32_t dayCount = 0;
    std::vector<std::uint8_t> status;

    bool Empty() const { return dayCount == 0; }
    // The byte of a day (0 first) and a channel of the list; 3 for any other.
    std::uint8_t At(std::int32_t day, std::uint16_t channel) const;

    // The day value the window starts at for the moment: the Monday of the
    // week that holds the local date 28 days earlier.
    static std::time_t WindowStart(std::time_t now);
    static RequestMatrix Build(const CKdBase& base, const CKdKernel& kernel, const CKdExpert& expert,
                               std::time_t now);
};
