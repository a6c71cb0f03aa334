/*
 * Exercises three operations of CKdBase on small databases built in memory: dropping old days,
 * moving programmes when a channel's time offset changes, and searching for other showings of a
 * programme. Each test first pins the time zone, because days and starts are computed in local
 * time, and the first two also fix the clock. It then fills the database with fixture helpers,
 * runs the operation and uses pointers kept from the filling to see where programmes went.
 * Operations that change the database are followed by FindBrokenInvariant, whose empty answer
 * means the structure still holds together. Two small sinks keep what the operations report.
 */
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/CKdBase.h"
#include "core/ProgressSink.h"
#include "core/TextPostSink.h"
#include "tests/core/DatabaseFixture.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::AddMovie;
using kd::test::AddTopic;
using kd::test::At;
using kd::test::DayOf;
using kd::test::FindBrokenInvariant;
using kd::test::W;

// Post and Texts take the same mutex, so one thread may post while another reads. Texts returns a
// copy, which stays valid after the lock is released.
class RecordingSink : public TextPostSink {
public:
    void Post(std::string text) override
    {
        const std::lock_guard lock(mutex_);
        texts_.push_back(std::move(text));
    }
    std::vector<std::string> Texts() const
    {
        const std::lock_guard lock(mutex_);
        return texts_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> texts_;
};

class LastProgress : public ProgressSink {
public:
    void SetProgress(int value) override
    {
        // Progress may repeat a value but must not fall. Starting from -1 lets a first report of 0
        // pass.
        EXPECT_GE(value, last);
        last = value;
    }
    int last = -1;
};

TEST(CKdBaseArchiveTest, CleanUpKeepsWholeWeeksBackFromTheBroadcastMonday)
{
    kd::test::ScopedZone zone("Europe/Moscow");
    struct Case {
        const char* name;
        std::time_t now;
        std::uint16_t weeks;
        std::time_t limit;
    };
    const std::time_t monday = DayOf(2024, 3, 11);
    // 11 March 2024 is a Monday. Four weeks back from it give 12 February, whatever weekday the
    // clock shows. A broadcast day runs from 05:00, so at 04:59 on that Monday it is still Sunday
    // the 10th, and the current week is the one that began on 4 March.
    const Case cases[] = {
        {"Wednesday, four weeks", At(DayOf(2024, 3, 13), 12, 0), 4, AddDays(monday, -28)},
        {"no weeks: from this Monday", At(DayOf(2024, 3, 13), 12, 0), 0, monday},
        {"Monday before 05:00 is still Sunday", At(monday, 4, 59), 0, AddDays(monday, -7)},
        {"Monday at 05:00", At(monday, 5, 0), 0, monday},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kd::test::FixedClock clock(c.now);
        CKdBase base;
        base.SetArchiveSize(c.weeks);
        CKdTopic* old = nullptr;
        // Two days lie before the limit and two from it on, so exactly two programmes and two
        // channel-days must survive. The programme just before the limit is kept in old, as the
        // nearest one that has to go.
        for (const long offset : {-2L, -1L, 0L, 1L}) {
            const std::time_t day = AddDays(c.limit, offset);
            CKdTopic* topic = AddTopic(base, day, At(day, 12, 0), 1, W("Фильм"));
            if (offset == -1)
                old = topic;
        }
        CKdMovie* film = AddMovie(base, W("Фильм"));
        // Removing old must also take its entry out of the reminders and its film out of the
        // database, since nothing else shows that film. Mark and reminder list are set by hand
        // here, so both have to be written.
        old->BindFilm(film);
        old->SetMark(1);
        base.Reminders().push_back(old);

        EXPECT_TRUE(base.CleanArchive());
        ASSERT_EQ(base.Topics().size(), 2u);
        // The limit itself is kept: the first remaining programme lies on that very day.
        EXPECT_EQ(base.Topics().front()->GetDay(), c.limit);
        ASSERT_EQ(base.Units().size(), 2u);
        EXPECT_EQ(base.Units().front()->GetDay(), c.limit);
        EXPECT_TRUE(base.Reminders().empty());
        EXPECT_TRUE(base.Movies().empty());
        EXPECT_EQ(FindBrokenInvariant(base), "");
    }
}

// Zones with and without daylight saving; the shifted week includes the
// change to summer time in Berlin.
class ChannelShiftTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ChannelShiftTest, ShiftedProgrammesCrossTheDayBoundaryAndDaysKeepTheirSources)
{
    kd::test::ScopedZone zone(GetParam());
    const std::time_t first = DayOf(2024, 3, 30);
    kd::test::FixedClock clock(At(first, 12, 0));
    CKdBase base;
    base.Locales().push_back(std::make_unique<CKdLocale>(1, W("Первый"), 60, true, 1));
    base.Locales().push_back(std::make_unique<CKdLocale>(2, W("Второй"), 0, true, 2));
    std::vector<CKdTopic*> late;
    std::vector<CKdTopic*> early;
    // Programmes are pushed channel by channel within a day, so index 2 * d of early and late is
    // channel 1 and 2 * d + 1 is channel 2. The checks below rely on this.
    for (int d = 0; d < 3; ++d) {
        const std::time_t day = AddDays(first, d);
        for (std::uint16_t channel = 1; channel <= 2; ++channel) {
            early.push_back(AddTopic(base, day, At(day, 5, 30), channel, W("Утро")));
            AddTopic(base, day, At(day, 12, 0), channel, W("День"));
            late.push_back(AddTopic(base, day, At(day, 28, 30), channel, W("Ночь"))); // 04:30 next date
            late.back()->SetFinish(At(day, 28, 50));
        }
        base.FindUnit(day, 1)->TopicSources().push_back(kd::test::kFixtureExpert);
    }
    // A day the expert delivered without programmes.
    base.Units().push_back(std::make_unique<CKdUnit>(AddDays(first, 5), 1));
    // This channel-day has no programmes, only a source. It must not be dropped as empty when the
    // shift rebuilds the days.
    base.Units().back()->AnnouncementSources().push_back(kd::test::kFixtureExpert);
    base.RebuildUnitLinks();

    // Indexed by channel number. The move is the entry's present minutes less the previous ones:
    // channel 1 goes by 60 - 0 = 60 minutes, channel 2 by 0 - 0 = 0.
    std::vector<std::int32_t> previous(CKdBase::kChannelSlots, 0);
    LastProgress progress;
    EXPECT_TRUE(base.ApplyChannelShifts(previous, &progress));
    EXPECT_EQ(progress.last, 1000);

    for (int d = 0; d < 3; ++d) {
        const std::time_t day = AddDays(first, d);
        CKdTopic* night = late[static_cast<std::size_t>(2 * d)];
        // 28:30 plus an hour is 29:30, which is 05:30 on the next date. That is past the 05:00
        // boundary, so the programme moves to the next broadcast day, while the morning one goes
        // from 05:30 to 06:30 and keeps its day.
        EXPECT_EQ(night->GetStart(), At(day, 29, 30));
        EXPECT_EQ(night->GetFinish(), At(day, 29, 50));
        EXPECT_EQ(night->GetDay(), AddDays(day, 1));
        EXPECT_EQ(early[static_cast<std::size_t>(2 * d)]->GetDay(), day);
        EXPECT_EQ(late[static_cast<std::size_t>(2 * d + 1)]->GetDay(), day); // the other channel stays
        EXPECT_EQ(base.FindUnit(day, 1)->TopicSources(), std::vector<std::uint32_t>{kd::test::kFixtureExpert});
    }
    EXPECT_NE(base.FindUnit(AddDays(first, 3), 1), nullptr); // made for the last night
    ASSERT_NE(base.FindUnit(AddDays(first, 5), 1), nullptr);
    EXPECT_TRUE(base.FindUnit(AddDays(first, 5), 1)->HasSource(kd::test::kFixtureExpert, false));
    EXPECT_EQ(FindBrokenInvariant(base), "");

    // And back again: 05:30 becomes 04:30 of the day before.
    previous[1] = 60;
    // The entry is now at 0 and the previous value at 60, so channel 1 moves by -60 minutes and
    // the nights return from 29:30 to 28:30 of their first day.
    base.Locales()[0]->SetMinutes(0);
    EXPECT_TRUE(base.ApplyChannelShifts(previous, nullptr));
    for (int d = 0; d < 3; ++d) {
        const std::time_t day = AddDays(first, d);
        EXPECT_EQ(late[static_cast<std::size_t>(2 * d)]->GetDay(), day);
        EXPECT_EQ(early[static_cast<std::size_t>(2 * d)]->GetStart(), At(day, 5, 30));
    }
    EXPECT_EQ(FindBrokenInvariant(base), "");
}

INSTANTIATE_TEST_SUITE_P(Zones, ChannelShiftTest, ::testing::Values("Europe/Moscow", "Europe/Berlin"));

class RepeatSearchTest : public ::testing::Test {
protected:
    // Members are initialised in the order of declaration, so the zone must stand before the day
    // that is computed in it.
    kd::test::ScopedZone zone_{"Europe/Moscow"};
    const std::time_t day_ = DayOf(2024, 3, 13);
    CKdBase base_;
};

TEST_F(RepeatSearchTest, LonelyProgrammeReportsOnlyStartAndEnd)
{
    CKdTopic* topic = AddTopic(base_, day_, At(day_, 20, 0), 1, W("Солярис"));
    RecordingSink sink;
    std::atomic<bool> cancel = false;
    std::vector<CKdTopic*> results;
    base_.FindRepeats(*topic, true, results, sink, cancel);
    EXPECT_TRUE(results.empty());
    // No SELECTED message is posted when nothing was found; the searched programme itself is not a
    // result.
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"PROGRESS=0", "PROGRESS=100"}));
}

TEST_F(RepeatSearchTest, FindsOtherShowingsOnItsThread)
{
    CKdTopic* topic = AddTopic(base_, day_, At(day_, 20, 0), 1, W("Солярис"));
    CKdTopic* sameChannel = AddTopic(base_, AddDays(day_, 3), At(AddDays(day_, 3), 20, 0), 1, W("Солярис"));
    CKdTopic* otherChannel = AddTopic(base_, day_, At(day_, 22, 0), 2, W("Солярис"));
    CKdTopic* excluded = AddTopic(base_, day_, At(day_, 23, 0), 1, W("Солярис"));
    excluded->SetFlags(CKdTopic::kExcluded);
    AddTopic(base_, day_, At(day_, 21, 0), 1, W("Новости"));

    for (const bool allChannels : {false, true}) {
        SCOPED_TRACE(allChannels);
        RecordingSink sink;
        std::atomic<bool> cancel = false;
        std::vector<CKdTopic*> results;
        // The search runs on a thread of its own, as a job would. Joining it before the checks
        // means results and sink are read without a race.
        std::thread job([&] { base_.FindRepeats(*topic, allChannels, results, sink, cancel); });
        job.join();
        // Results come in order of start: 22:00 on the same day precedes the showing three days
        // later. The excluded programme and the one with another title are in neither list.
        const std::vector<CKdTopic*> expected =
            allChannels ? std::vector<CKdTopic*>{otherChannel, sameChannel} : std::vector<CKdTopic*>{sameChannel};
        EXPECT_EQ(results, expected);
        const auto texts = sink.Texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front(), "PROGRESS=0");
        EXPECT_EQ(texts.back(), "PROGRESS=100");
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "SELECTED=" + std::to_string(expected.size())), 1);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "PROGRESS=80"), 1); // 4 of 5 programmes
    }
}

TEST_F(RepeatSearchTest, CancelledSearchStopsAndClearsTheFlag)
{
    CKdTopic* topic = AddTopic(base_, day_, At(day_, 20, 0), 1, W("Солярис"));
    AddTopic(base_, AddDays(day_, 3), At(AddDays(day_, 3), 20, 0), 1, W("Солярис"));
    RecordingSink sink;
    // The flag is raised before the search starts, so the search stops after its first report and
    // does not post 100. It lowers the flag itself, which lets the caller use it again.
    std::atomic<bool> cancel = true;
    std::vector<CKdTopic*> results;
    base_.FindRepeats(*topic, true, results, sink, cancel);
    EXPECT_FALSE(cancel.load());
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"PROGRESS=0"});
}

} // namespace
