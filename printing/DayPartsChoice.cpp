/*
 * Reads, checks and stores the bounds of the day's parts and carries the choice into a run's
 * parameters. ReadBounds splits the stored minutes into hour and minute, and Apply joins them
 * again after Check has passed them through CheckPart. Bounds, switches and setting names share
 * the order of DayParts::Part, with start and finish of part p at 2p and 2p + 1 among the names. A
 * refusal carries a text and the control it concerns.
 */
#include "printing/DayPartsChoice.h"

#include <string_view>

#include "dialogs/DialogTexts.h"
#include "platform/settings/SettingsStore.h"
#include "printing/ExportParams.h"
#include "printing/PrintTexts.h"

namespace {

constexpr std::string_view kGeneral = "Settings\\General";
constexpr int kMinutesPerHour = 60;

// Strictly later: 12:00 is not later than 12:00, so a part of no length is refused.
bool IsLater(int hour, int minute, int thanHour, int thanMinute)
{
    return hour > thanHour || (hour == thanHour && minute > thanMinute);
}

std::optional<PrintChoiceRefusal> Refuse(const char* text, int control) { return PrintChoiceRefusal {text, control}; }

std::optional<PrintChoiceRefusal> CheckPart(int part, const DayPartsChoice::Bounds& b)
{
    using C = DayPartsChoice;
    // The common range of hours for the parts other than night; the morning's start is tested by
    // hand because being too early has a text of its own.
    const auto outside = [](int hour) { return hour < 5 || hour > 24; };
    switch (part) {
    case DayParts::Morning:
        if (b.startHour < 5)
            return Refuse(print_texts::kMorningTooEarly, C::StartHourControl(part));
        if (b.startHour > 24)
            return Refuse(dialog_texts::kBadTime, C::StartHourControl(part));
        break;
    case DayParts::Night:
        // The night may start after midnight, so hours from 1 are accepted here, where the other
        // parts begin at 5.
        if (b.startHour < 1 || b.startHour > 24)
            return Refuse(dialog_texts::kBadTime, C::StartHourControl(part));
        break;
    default:
        if (outside(b.startHour))
            return Refuse(dialog_texts::kBadTime, C::StartHourControl(part));
        break;
    }
    if (b.startMinute > 59)
        return Refuse(dialog_texts::kBadTime, C::StartMinuteControl(part));
    if (part == DayParts::Night) {
        if (b.finishHour > 5)
            return Refuse(print_texts::kNightTooLate, C::FinishHourControl(part));
    } else if (outside(b.finishHour)) {
        return Refuse(dialog_texts::kBadTime, C::FinishHourControl(part));
    }
    if (b.finishMinute > 59)
        return Refuse(dialog_texts::kBadTime, C::FinishMinuteControl(part));
    // A night starting in the evening ends on the next day.
    const bool ordered = part != DayParts::Night || (b.startHour < 12 && b.finishHour < 12);
    // A night from 23:00 to 05:00 skips this comparison, since 5 is less than 23 although the
    // finish comes later. A night from 02:00 to 04:00 lies within one calendar day and is compared
    // like any other part.
    if (ordered && !IsLater(b.finishHour, b.finishMinute, b.startHour, b.startMinute))
        return Refuse(print_texts::kEndBeforeStart, C::FinishHourControl(part));
    return std::nullopt;
}

} // namespace

DayPartsChoice::HourRange DayPartsChoice::StartHours(int part) { return part == DayParts::Night ? HourRange {1, 24} : HourRange {5, 24}; }

DayPartsChoice::HourRange DayPartsChoice::FinishHours(int part) { return part == DayParts::Night ? HourRange {1, 5} : HourRange {5, 24}; }

DayPartsChoice::AllBounds DayPartsChoice::ReadBounds(const kd::SettingsStore& settings)
{
    const auto& names = DayParts::Bounds();
    AllBounds bounds;
    for (std::size_t part = 0; part < bounds.size(); ++part) {
        const auto read = [&](std::size_t i, int& hour, int& minute) {
            const long stored = settings.GetNumber(kGeneral, names[i].name, 0);
            // A stored 1410 gives 23 here and 30 minutes on the next line; 0 gives the default
            // hour with no minutes.
            hour = stored == 0 ? static_cast<int>(names[i].defaultHour) : static_cast<int>(stored / kMinutesPerHour);
            minute = stored == 0 ? 0 : static_cast<int>(stored % kMinutesPerHour);
        };
        read(2 * part, bounds[part].startHour, bounds[part].startMinute);
        read(2 * part + 1, bounds[part].finishHour, bounds[part].finishMinute);
    }
    return bounds;
}

// A negative PartMode means that the run has no choice yet.
int DayPartsChoice::ModeOf(const ExportParams& params) { return params.PartMode < 0 ? kWholeDay : params.PartMode; }

DayPartsChoice::Switches DayPartsChoice::SwitchesOf(const ExportParams& params)
{
    return {params.Morning, params.Day, params.Evening, params.Night};
}

std::optional<PrintChoiceRefusal> DayPartsChoice::Check(const Switches& on, const AllBounds& bounds)
{
    // Stops at the first part that fails. Bounds of a part switched off are not looked at, so they
    // may hold values that would be refused.
    for (int part = DayParts::Morning; part <= DayParts::Night; ++part)
        if (on[static_cast<std::size_t>(part)])
            if (auto refusal = CheckPart(part, bounds[static_cast<std::size_t>(part)]))
                return refusal;
    return std::nullopt;
}

std::optional<PrintChoiceRefusal> DayPartsChoice::Apply(ExportParams& params, kd::SettingsStore& settings, int mode,
                                                        const Switches& on, const AllBounds& bounds)
{
    if (mode == kChosenParts) {
        // Comes before the first write, so a refusal leaves both the settings and the run's
        // parameters as they were.
        if (auto refusal = Check(on, bounds))
            return refusal;
        const auto& names = DayParts::Bounds();
        for (std::size_t part = 0; part < bounds.size(); ++part) {
            // A part switched off keeps its stored bounds; what was entered for it has not been
            // checked.
            if (!on[part])
                continue;
            const Bounds& b = bounds[part];
            // The inverse of ReadBounds: 18:30 is stored as 18 x 60 + 30 = 1110.
            settings.SetNumber(kGeneral, names[2 * part].name, b.startHour * kMinutesPerHour + b.startMinute);
            settings.SetNumber(kGeneral, names[2 * part + 1].name, b.finishHour * kMinutesPerHour + b.finishMinute);
        }
    }
    params.PartMode = mode;
    // The switches are kept in whole-day mode too, so SwitchesOf gives them back when the choice
    // is offered again.
    params.Morning = on[0];
    params.Day = on[1];
    params.Evening = on[2];
    params.Night = on[3];
    return std::nullopt;
}
