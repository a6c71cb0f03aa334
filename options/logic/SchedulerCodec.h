#pragma once
// The scheduler page's settings in the form the page shows them: the day
// limit with its seven days (Monday first), the time limit and four time
// windows typed as hours and minutes. Reading splits the stored minutes
// after midnight, a stored 0 standing for 0:00 as a start and 24:00 as an
// end; the check refuses what is no time of the day or no window; writing
// stores what the page keeps.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/settings/SettingsStore.h"

class SchedulerCodec {
public:
    static constexpr int kDays = 7;
    static constexpr int kRanges = 4;
    static constexpr std::uint32_t kLastHour = 24;
    static constexpr std::uint32_t kLastMinute = 59;

    // A field that holds no number is empty.
    struct Range {
        bool enabled = false;
        std::optional<std::uint32_t> startHour;
        std::optional<std::uint32_t> startMinute;
        std::optional<std::uint32_t> endHour;
        std::optional<std::uint32_t> endMinute;
        bool operator==(const Range&) const = default;
    };
    struct State {
        bool dayLimit = false;
        std::array<bool, kDays> days {};
        bool timeLimit = false;
        std::array<Range, kRanges> ranges {};
        bool operator==(const State&) const = default;
    };

    enum class Field { StartHour, StartMinute, EndHour, EndMinute };
    enum class Problem {
        // "Необходимо указать корректное время!" on the field.
        BadTime,
        // "Необходимо, чтобы начало промежутка не превосходило конец!" on the end hour.
        StartNotBeforeEnd,
    };
    struct Failure {
        int range; // 0 to 3
        Field field;
        Problem problem;
        bool operator==(const Failure&) const = default;
    };

    static State Read(const kd::SettingsStore& store);
    // With the time limit on, the enabled windows in order: their hours, then
    // their minutes, then start before end. The first failure.
    static std::optional<Failure> Check(const State& state);
    // Writes a state that passed the check. The day mask is 0 with the day
    // limit off and with all or no days ticked; the window flags and times
    // are written only with the time limit on, the times only of enabled
    // windows; what is not written keeps what the store held.
    static void Write(kd::SettingsStore& store, const State& state);

    // The stored day mask of the state: bit 0 Monday ... bit 6 Sunday.
    static std::int32_t DayMask(const State& state);
    // Minutes after midnight as hours and minutes; 0 (or less) gives the
    // defaults.
    static void SplitMinutes(std::int32_t value, std::uint32_t& hour, std::uint32_t& minute, std::uint32_t defaultHour,
                             std::uint32_t defaultMinute);
};
