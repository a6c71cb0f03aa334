/*
 * Converts the scheduler settings between the store and the page's state. Read unpacks the day
 * mask and the minutes after midnight, Check looks for the first bad field, and Write packs the
 * values again. Write reads the optional fields of enabled windows without testing them, so Check
 * must have passed the same state first.
 */
#include "options/logic/SchedulerCodec.h"

#include "core/RegistrySettings.h"

namespace rs = RegistrySettings;

namespace {

// The stored number as it stands: the page shows what is kept, also a
// window end past midnight.
std::int32_t Stored(const kd::SettingsStore& store, const NumberSetting& setting)
{
    return store.GetNumber(setting.section, setting.name, setting.defaultValue);
}

SchedulerCodec::Range ReadRange(const kd::SettingsStore& store, const rs::TimeRangeSettings& names)
{
    std::uint32_t startHour = 0, startMinute = 0, endHour = 0, endMinute = 0;
    // SplitMinutes cannot tell a start from an end, so each call brings its own meaning for a
    // stored 0.
    SchedulerCodec::SplitMinutes(Stored(store, names.start), startHour, startMinute, 0, 0);
    SchedulerCodec::SplitMinutes(Stored(store, names.finish), endHour, endMinute, SchedulerCodec::kLastHour, 0);
    return {names.enable.IsOn(store), startHour, startMinute, endHour, endMinute};
}

} // namespace

SchedulerCodec::State SchedulerCodec::Read(const kd::SettingsStore& store)
{
    State state;
    const std::uint32_t mask = store.GetUnsigned(rs::DayRanges.section, rs::DayRanges.name,
                                                 static_cast<std::uint32_t>(rs::DayRanges.defaultValue));
    state.dayLimit = mask != 0;
    // A mask of 0 means no limit, so the page then shows all seven days ticked.
    for (int day = 0; day < kDays; ++day)
        state.days[day] = mask == 0 || (mask & (1u << day)) != 0;
    state.timeLimit = rs::TimeRanges.IsOn(store);
    for (int range = 0; range < kRanges; ++range)
        state.ranges[range] = ReadRange(store, rs::kTimeRanges[range]);
    return state;
}

std::optional<SchedulerCodec::Failure> SchedulerCodec::Check(const State& state)
{
    if (!state.timeLimit)
        return std::nullopt;
    // An empty field fails here before its value is read.
    const auto within = [](const std::optional<std::uint32_t>& value, std::uint32_t last) {
        return value && *value <= last;
    };
    for (int index = 0; index < kRanges; ++index) {
        const Range& range = state.ranges[index];
        if (!range.enabled)
            continue;
        // The order of this table decides which field is reported when several are bad: both hours
        // come before the minutes.
        const std::pair<Field, bool> fields[] = {
            {Field::StartHour, within(range.startHour, kLastHour)},
            {Field::EndHour, within(range.endHour, kLastHour)},
            {Field::StartMinute, within(range.startMinute, kLastMinute)},
            {Field::EndMinute, within(range.endMinute, kLastMinute)},
        };
        for (const auto& [field, good] : fields)
            if (!good)
                return Failure {index, field, Problem::BadTime};
        // The loop above has returned for any empty field, so the values can be read. Equal times
        // are refused, and so is 22:00 to 6:00: a window cannot run past midnight.
        const bool startBeforeEnd = *range.endHour > *range.startHour
                                    || (*range.endHour == *range.startHour && *range.endMinute > *range.startMinute);
        if (!startBeforeEnd)
            return Failure {index, Field::EndHour, Problem::StartNotBeforeEnd};
    }
    return std::nullopt;
}

void SchedulerCodec::Write(kd::SettingsStore& store, const State& state)
{
    // The days are stored whether or not the time limit is on.
    rs::DayRanges.Write(store, DayMask(state));
    rs::TimeRanges.Write(store, state.timeLimit ? 1 : 0);
    if (!state.timeLimit)
        return;
    for (int index = 0; index < kRanges; ++index) {
        const Range& range = state.ranges[index];
        const rs::TimeRangeSettings& names = rs::kTimeRanges[index];
        names.enable.Write(store, range.enabled ? 1 : 0);
        if (!range.enabled)
            continue;
        // 8:30 is stored as 510 and an end of 24:00 as 1440. An end of 0:00 cannot pass Check,
        // which leaves a stored 0 free to mean 24:00 when read.
        names.start.Write(store, static_cast<std::int32_t>(*range.startHour * 60 + *range.startMinute));
        names.finish.Write(store, static_cast<std::int32_t>(*range.endHour * 60 + *range.endMinute));
    }
}

std::int32_t SchedulerCodec::DayMask(const State& state)
{
    if (!state.dayLimit)
        return 0;
    std::int32_t mask = 0;
    for (int day = 0; day < kDays; ++day)
        if (state.days[day])
            mask |= 1 << day;
    // Monday and Wednesday give 1 + 4 = 5. All seven days give 127, which is stored as 0, so the
    // next Read shows the day limit switched off.
    constexpr std::int32_t kEveryDay = (1 << kDays) - 1;
    return mask == kEveryDay ? 0 : mask;
}

void SchedulerCodec::SplitMinutes(std::int32_t value, std::uint32_t& hour, std::uint32_t& minute,
                                  std::uint32_t defaultHour, std::uint32_t defaultMinute)
{
    if (value <= 0) {
        hour = defaultHour;
        minute = defaultMinute;
        return;
    }
    // 1439 becomes 23:59. The hour is not capped: 1500 becomes 25:00, which Check refuses in an
    // enabled window while the time limit is on.
    hour = static_cast<std::uint32_t>(value / 60);
    minute = static_cast<std::uint32_t>(value % 60);
}
