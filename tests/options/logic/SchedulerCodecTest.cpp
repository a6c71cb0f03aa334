// The scheduler page's settings: the days and windows read from the store,
// the check of typed windows and what is written back.

#include "options/logic/SchedulerCodec.h"

#include <gtest/gtest.h>

#include "platform/settings/MemorySettingsStore.h"

namespace {

constexpr std::string_view kSection = "Settings\\Connections";

using Range = SchedulerCodec::Range;
using State = SchedulerCodec::State;
using Failure = SchedulerCodec::Failure;
using Field = SchedulerCodec::Field;
using Problem = SchedulerCodec::Problem;

// Builds an enabled window; tests that need a disabled one clear the flag afterwards.
Range Window(std::uint32_t startHour, std::uint32_t startMinute, std::uint32_t endHour, std::uint32_t endMinute)
{
    return {true, startHour, startMinute, endHour, endMinute};
}

// Fills the windows from index 0 and leaves the rest as State creates them. The list must not be
// longer than state.ranges, since the index is not checked.
State TimeLimited(std::initializer_list<Range> ranges)
{
    State state;
    state.timeLimit = true;
    std::size_t index = 0;
    for (const Range& range : ranges)
        state.ranges[index++] = range;
    return state;
}

TEST(SchedulerCodecTest, ReadsTheDaysAndSplitsTheStoredMinutes)
{
    kd::MemorySettingsStore store;
    // An empty store reads as no limits, with all seven days ticked rather than none.
    State state = SchedulerCodec::Read(store);
    EXPECT_FALSE(state.dayLimit);
    EXPECT_EQ(state.days, (std::array<bool, 7> {true, true, true, true, true, true, true}));
    EXPECT_FALSE(state.timeLimit);
    // 0 is 0:00 as a start and 24:00 as an end.
    EXPECT_EQ(state.ranges[0], (Range {false, 0, 0, 24, 0}));

    // Bits 0, 2 and 6 are set, and bit i belongs to days[i]. The pattern is not symmetric, so
    // reading the bits in reverse order would fail.
    store.SetNumber(kSection, "DayRanges", 0b1000101);
    store.SetNumber(kSection, "TimeRanges", 1);
    store.SetNumber(kSection, "TimeRange2", 1);
    store.SetNumber(kSection, "TimeRange2Start", 10 * 60 + 30);
    // 1470 minutes is 24 * 60 + 30. It has to come back as 24:30, not wrapped round to 0:30.
    store.SetNumber(kSection, "TimeRange2Finish", 1470);
    state = SchedulerCodec::Read(store);
    EXPECT_TRUE(state.dayLimit);
    EXPECT_EQ(state.days, (std::array<bool, 7> {true, false, true, false, false, false, true}));
    EXPECT_TRUE(state.timeLimit);
    // The setting names count from 1 and the array from 0, so TimeRange2 lands in ranges[1]. Its
    // start of 630 minutes splits into 10 and 30.
    EXPECT_EQ(state.ranges[1], Window(10, 30, 24, 30));
}

TEST(SchedulerCodecTest, RefusesTheFirstBadTimeOrEmptyWindowOfTheEnabledWindows)
{
    struct Case {
        const char* what;
        State state;
        std::optional<Failure> failure;
    };
    Range unset = Window(8, 0, 9, 0);
    // An hour without a value stands for a field that holds no number.
    unset.endHour.reset();
    // Hour 30 would be a BadTime if this window were checked, so the case built from it proves
    // that disabled windows are skipped.
    Range disabled = Window(30, 0, 9, 0);
    disabled.enabled = false;
    State off = TimeLimited({Window(30, 0, 9, 0)});
    off.timeLimit = false;
    // The fields are checked in the order start hour, end hour, start minute, end minute, and the
    // first bad one is reported. So 8:60 to 25:00 blames the end hour although the start minute is
    // wrong too. After that the start has to lie strictly before the end, and a failure there
    // points at the end hour. The number in Failure is the window's index from 0, which is why the
    // disabled window still counts and the second one is reported as 1.
    const Case cases[] = {
        {"22:00 to 24:00", TimeLimited({Window(22, 0, 24, 0)}), std::nullopt},
        {"an end of 24:30 passes", TimeLimited({Window(8, 0, 24, 30)}), std::nullopt},
        {"10:30 to 10:30", TimeLimited({Window(10, 30, 10, 30)}),
         Failure {0, Field::EndHour, Problem::StartNotBeforeEnd}},
        {"11:00 to 10:59", TimeLimited({Window(11, 0, 10, 59)}),
         Failure {0, Field::EndHour, Problem::StartNotBeforeEnd}},
        {"hours before minutes", TimeLimited({Window(8, 0, 9, 60)}), Failure {0, Field::EndMinute, Problem::BadTime}},
        {"start hour first", TimeLimited({Window(25, 0, 26, 60)}), Failure {0, Field::StartHour, Problem::BadTime}},
        {"end hour before start minute", TimeLimited({Window(8, 60, 25, 0)}),
         Failure {0, Field::EndHour, Problem::BadTime}},
        {"start minute", TimeLimited({Window(8, 60, 9, 0)}), Failure {0, Field::StartMinute, Problem::BadTime}},
        {"no number", TimeLimited({unset}), Failure {0, Field::EndHour, Problem::BadTime}},
        {"a disabled window is not checked", TimeLimited({disabled, Window(9, 0, 9, 0)}),
         Failure {1, Field::EndHour, Problem::StartNotBeforeEnd}},
        {"nothing without the time limit", off, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SchedulerCodec::Check(c.state), c.failure) << c.what;
}

TEST(SchedulerCodecTest, WritesTheDayMaskAndOnlyTheWindowsInUse)
{
    kd::MemorySettingsStore store;
    // Values left from an earlier save. They differ from the 60 and 120 minutes of the disabled
    // window below, so an unwanted write would show.
    store.SetNumber(kSection, "TimeRange3Start", 100);
    store.SetNumber(kSection, "TimeRange3Finish", 200);
    State state = TimeLimited({Window(22, 0, 24, 0)});
    state.ranges[2] = Window(1, 0, 2, 0);
    state.ranges[2].enabled = false;
    state.dayLimit = true;
    state.days = {true, false, false, false, false, false, true};
    SchedulerCodec::Write(store, state);
    // Days 0 and 6 give bits 0 and 6. The fallback of -1 tells a missing setting from a stored 0.
    EXPECT_EQ(store.GetNumber(kSection, "DayRanges", -1), 0b1000001);
    EXPECT_EQ(store.GetNumber(kSection, "TimeRanges", -1), 1);
    EXPECT_EQ(store.GetNumber(kSection, "TimeRange1", -1), 1);
    // 22:00 is 22 * 60 = 1320 minutes, and an end of 24:00 is stored as 1440.
    EXPECT_EQ(store.GetNumber(kSection, "TimeRange1Start", -1), 1320);
    EXPECT_EQ(store.GetNumber(kSection, "TimeRange1Finish", -1), 1440);
    // A disabled window has its flag written as 0, but its stored start and finish stay as they
    // were.
    EXPECT_EQ(store.GetNumber(kSection, "TimeRange3", -1), 0);
    EXPECT_EQ(store.GetNumber(kSection, "TimeRange3Start", -1), 100);
    EXPECT_EQ(store.GetNumber(kSection, "TimeRange3Finish", -1), 200);

    // All days or none mean no day limit; the time limit off keeps the
    // windows for the next time it is on.
    state.timeLimit = false;
    // Would be stored as 300 if it were written; the 1320 expected below shows that it is not.
    state.ranges[0] = Window(5, 0, 6, 0);
    // dayLimit is still true here, yet both fills store 0: seven ticked days do not become
    // 0b1111111.
    for (const bool day : {true, false}) {
        state.days.fill(day);
        SchedulerCodec::Write(store, state);
        EXPECT_EQ(store.GetNumber(kSection, "DayRanges", -1), 0);
    }
    EXPECT_EQ(store.GetNumber(kSection, "TimeRanges", -1), 0);
    EXPECT_EQ(store.GetNumber(kSection, "TimeRange1Start", -1), 1320);
    EXPECT_FALSE(SchedulerCodec::Read(store).dayLimit);
}

} // namespace
