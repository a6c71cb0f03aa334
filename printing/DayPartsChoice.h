#pragma once
// The choice of the parts of the day a print or export run takes, as the
// time dialog of the print preview and the time page of the wizards offer
// it: the whole day or only the parts switched on, each part's start and
// finish as hours and minutes. The bounds are the values of
// "Settings\General" that DayParts reads; only the parts switched on are
// checked and written back.

#include <array>
#include <optional>

#include "printing/DayParts.h"
#include "printing/PrintChoiceRefusal.h"

namespace kd {
class SettingsStore;
}
struct ExportParams;

class DayPartsChoice {
public:
    enum Mode { kWholeDay = 0, kChosenParts = 1 };

    struct Bounds {
        int startHour = 0;
        int startMinute = 0;
        int finishHour = 0;
        int finishMinute = 0;
        bool operator==(const Bounds&) const = default;
    };
    using AllBounds = std::array<Bounds, 4>;
    using Switches = std::array<bool, 4>;
    // The hours the spin buttons offer.
    struct HourRange {
        int low, high;
    };

    // The controls of part i (DayParts::Part): start and finish hour, start
    // and finish minute; the switch of part i is 1385 + i.
    static constexpr int StartHourControl(int part) { return 1005 + part; }
    static constexpr int FinishHourControl(int part) { return 1009 + part; }
    static constexpr int StartMinuteControl(int part) { return 1030 + 2 * part; }
    static constexpr int FinishMinuteControl(int part) { return 1031 + 2 * part; }
    static HourRange StartHours(int part);
    static HourRange FinishHours(int part);

    // The stored bounds: hours x 60 + minutes, a stored 0 (or none) giving
    // the part's default hour.
    static AllBounds ReadBounds(const kd::SettingsStore& settings);
    // The run's mode (the whole day when none) and switches.
    static int ModeOf(const ExportParams& params);
    static Switches SwitchesOf(const ExportParams& params);

    // The first refusal of the bounds of the parts switched on, parts in
    // their order and within a part start hour, start minute, finish hour,
    // finish minute, then the order of the two times.
    static std::optional<PrintChoiceRefusal> Check(const Switches& on, const AllBounds& bounds);
    // With chosen parts, the check first and the bounds of the parts
    // switched on written back; then the mode and the switches into the run.
    static std::optional<PrintChoiceRefusal> Apply(ExportParams& params, kd::SettingsStore& settings, int mode,
                                                   const Switches& on, const AllBounds& bounds);
};
