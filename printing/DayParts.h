#pragma once
// The four parts of the day a print or export run may be limited to:
// morning, day, evening and night, each from a start to a finish in seconds
// after the midnight of the broadcast day. The bounds are kept in
// "Settings\General" as hours x 60 + minutes; a stored 0 (or none) stands
// for the default hour, so midnight is never a bound. The night's bounds
// before noon count on the next calendar day (23:00 to 05:00 is 82 800 to
// 104 400 seconds).

#include <array>
#include <ctime>
#include <string_view>

class CKdTopic;

namespace kd {
class SettingsStore;
}

class DayParts {
public:
    enum Part { Morning, Day, Evening, Night };

    struct Bound {
        std::string_view name; // the value of "Settings\General"
        long defaultHour;
    };
    // Start and finish of each part, in the order of Part.
    static const std::array<Bound, 8>& Bounds();

    // The defaults when there is no store.
    explicit DayParts(const kd::SettingsStore* settings);

    long Start(Part part) const { return seconds_[2 * part]; }
    long Finish(Part part) const { return seconds_[2 * part + 1]; }

    // Whether the offset lies within start..finish (both included) of at
    // least one of the parts switched on.
    bool Contains(long offset, bool morning, bool day, bool evening, bool night) const;

    // Where the programme's start lies in its broadcast day: the local
    // wall-clock time less the day's midnight, brought into 0..29 hours, so
    // that 02:00 after the day's date counts as 26:00.
    static long Offset(const CKdTopic& topic);

private:
    std::array<long, 8> seconds_ {};
};
