/*
 * Turns the stored bounds of the day's parts into seconds and tests programme offsets against
 * them. The constructor fills one array in which part p has its start at 2p and its finish at 2p +
 * 1. Offset and the night's bounds both count on past 24 hours, which lets Contains use plain
 * comparisons across midnight.
 */
#include "printing/DayParts.h"

#include "core/CKdTopic.h"
#include "core/TvDate.h"
#include "platform/settings/SettingsStore.h"

namespace {

constexpr std::string_view kGeneral = "Settings\\General";
constexpr long kSecondsPerHour = 3600;
constexpr long kSecondsPerDay = 24 * kSecondsPerHour;
// The broadcast day runs to 05:00 of the next calendar day.
constexpr long kLongestOffset = kSecondsPerDay + 5 * kSecondsPerHour;

} // namespace

const std::array<DayParts::Bound, 8>& DayParts::Bounds()
{
    static const std::array<Bound, 8> bounds {{
        {"MorningStart", 5},
        {"MorningFinish", 12},
        {"DayStart", 12},
        {"DayFinish", 18},
        {"EveningStart", 18},
        {"EveningFinish", 23},
        {"NightStart", 23},
        {"NightFinish", 5},
    }};
    return bounds;
}

DayParts::DayParts(const kd::SettingsStore* settings)
{
    const auto& bounds = Bounds();
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        const long stored = settings != nullptr ? settings->GetNumber(kGeneral, bounds[i].name, 0) : 0;
        seconds_[i] = DayTimeToSeconds(stored, bounds[i].defaultHour, 0);
    }
    // Starts at index 6, the night's two bounds: 05:00 is 18000 seconds and becomes 104400, while
    // 23:00 stays at 82800.
    for (std::size_t i = 2 * Night; i < seconds_.size(); ++i)
        if (seconds_[i] / kSecondsPerHour % 24 < 12)
            seconds_[i] += kSecondsPerDay;
}

bool DayParts::Contains(long offset, bool morning, bool day, bool evening, bool night) const
{
    const bool on[] = {morning, day, evening, night};
    // As both ends count, an offset of 43200 (12:00) matches morning as well as day with the
    // default bounds.
    for (int part = Morning; part <= Night; ++part)
        if (on[part] && Start(static_cast<Part>(part)) <= offset && offset <= Finish(static_cast<Part>(part)))
            return true;
    return false;
}

long DayParts::Offset(const CKdTopic& topic)
{
    const std::time_t start = topic.GetStart();
    std::tm local {};
    // The local fields are read back as if they were UTC, so the difference to the day value is
    // wall-clock time: 02:00 on the following date gives 93600.
    localtime_r(&start, &local);
    // The wall clock in the convention of day values.
    long offset = static_cast<long>(timegm(&local) - topic.GetDay());
    while (offset < 0)
        offset += kSecondsPerDay;
    // Exactly 29 hours stays as it is, so 05:00 can still meet the night's default finish; 30
    // hours becomes 6.
    while (offset > kLongestOffset)
        offset -= kSecondsPerDay;
    return offset;
}
