/*
 * Exercises CKdBase through the two ways its contents change: being stored to and loaded from an
 * archive, and being edited by moves, merges and removals. The edit tests build a small database
 * with the AddTopic, AddMovie and AddReview helpers, run an operation and look at the lists it
 * must keep in step. Topics, Movies and Units own their entries, while Reminders and ReviewQueue
 * hold plain pointers into them, so an object that goes must also leave those two.
 * FindBrokenInvariant is the shared structural check, and an empty string from it means that no
 * rule is broken. The archive tests use StoreObjects and LoadObject with the class registry of
 * DatabaseFile, and LoadError turns a refused load into its text.
 */
#include "core/CKdBase.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/DatabaseFile.h"
#include "platform/archive/ArchiveException.h"
#include "tests/core/DatabaseFixture.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::AddMovie;
using kd::test::AddReview;
using kd::test::AddTopic;
using kd::test::At;
using kd::test::DayOf;
using kd::test::FindBrokenInvariant;
using kd::test::kFixtureExpert;
using kd::test::LoadObject;
using kd::test::RoundTrip;
using kd::test::StoreObjects;
using kd::test::W;

// A second expert beside kFixtureExpert, for the tests where the result depends on whose programme
// or review it is.
constexpr std::uint32_t kOtherExpert = kd::test::PackExpert("OTHR");

// Members are initialised in the order of declaration, and that order matters here: the time zone
// is in force before day_ is worked out, and day_ exists before the clock that is fixed to its
// noon. Tests that loop over cases build a local database for each case instead of using base_, so
// that no case sees what another left behind.
class CKdBaseTest : public ::testing::Test {
protected:
    kd::test::ScopedZone zone_{"Europe/Moscow"};
    const std::time_t day_ = DayOf(2024, 3, 13); // a Wednesday
    kd::test::FixedClock clock_{At(day_, 12, 0)};
    CKdBase base_;
};

// The clock stands at noon and the reminders are for 20:00, so offset 0 is still ahead and stays,
// while offset -1 is past and is dropped. The changed flag is not simply "something was dropped":
// it is also expected when both reminders stay, and when clean-up is on in an empty database.
// Among these cases it is false only with neither reminders nor clean-up.
TEST_F(CKdBaseTest, LoadingDropsPastRemindersAndSaysWhetherItChanged)
{
    struct Case {
        const char* name;
        std::vector<int> reminderDays; // relative to today
        bool autoClean;
        std::size_t remindersAfter;
        bool changed;
    };
    const Case cases[] = {
        {"yesterday's reminder", {-1}, false, 0, true},
        {"future reminders", {0, 2}, false, 2, true},
        {"no reminders, no clean-up", {}, false, 0, false},
        {"no reminders, clean-up", {}, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKdBase base;
        base.SetAutoCleanArchive(c.autoClean);
        for (const int offset : c.reminderDays) {
            const std::time_t day = AddDays(day_, offset);
            CKdTopic* topic = AddTopic(base, day, At(day, 20, 0), 1, W("Новости"));
            // The mark is set together with the entry in Reminders, as in the other tests that
            // make a reminder; the two belong together.
            topic->SetMark(1);
            base.Reminders().push_back(topic);
        }
        const auto loaded = RoundTrip(base, DatabaseFile::Registry());
        EXPECT_EQ(loaded->Reminders().size(), c.remindersAfter);
        EXPECT_EQ(loaded->Topics().size(), c.reminderDays.size()); // the programmes themselves stay
        EXPECT_EQ(loaded->GetChangedDuringLoad(), c.changed);
    }
}

TEST_F(CKdBaseTest, StoredFieldsAndSharedObjectsSurviveTheArchive)
{
    kd::test::GeneratedShape shape;
    shape.firstDay = day_;
    GenerateDatabase(base_, shape);
    // With clean-up on, a load reports a change even for an empty database, so it is off here,
    // where the loaded copy has to match the stored one byte for byte.
    base_.SetAutoCleanArchive(false);
    base_.SetArchiveSize(9);
    base_.SetAutoSelectFlags(0x12345678);
    // A quarter has an exact binary form, so this value can be compared with plain equality after
    // the round trip.
    base_.SetCatalogueStamp(45123.25);
    base_.SetLastCheckedGroupKey(777);
    // Checked before storing, so that a broken invariant found after the load can't come from the
    // generated data.
    ASSERT_EQ(FindBrokenInvariant(base_), "");

    const std::vector<std::uint8_t> bytes = StoreObjects(&base_);
    const auto loaded = LoadObject<CKdBase>(bytes, DatabaseFile::Registry());
    EXPECT_EQ(FindBrokenInvariant(*loaded), "");
    // Storing the loaded copy again covers stored fields that have no expectation of their own
    // below: one that the load lost or altered would give different bytes.
    EXPECT_EQ(StoreObjects(loaded.get()), bytes);
    EXPECT_EQ(loaded->GetArchiveSize(), 9);
    EXPECT_EQ(loaded->GetAutoSelectFlags(), 0x12345678u);
    EXPECT_EQ(loaded->GetCatalogueStamp(), 45123.25);
    EXPECT_EQ(loaded->GetLastCheckedGroupKey(), 777);
    EXPECT_EQ(loaded->Reminders().size(), base_.Reminders().size());
    // The five queued films come from GenerateDatabase; the test itself queues none.
    EXPECT_EQ(loaded->ReviewQueue().size(), 5u);
    EXPECT_EQ(loaded->Files().front()->GetReferences(), 1);
}

// Pins the exact bytes at the head of the archive, which a round trip can't do: if storing and
// loading changed in the same way, a round trip would still pass while databases saved earlier
// became unreadable.
TEST_F(CKdBaseTest, StoredLayoutStartsWithTheSettings)
{
    base_.SetArchiveSize(0x1234);
    base_.SetLastCheckedGroupKey(5);
    const std::vector<std::uint8_t> bytes = StoreObjects(&base_);
    // New-class tag, schema, name, then the settings and seven empty arrays.
    const std::string name = "CKdBase";
    // The numbers are 16-bit and little-endian: the tag FF FF, schema 1 as 01 00, then the name
    // length 7 as 07 00. The name follows without a terminating zero.
    std::vector<std::uint8_t> expected = {0xFF, 0xFF, 0x01, 0x00, static_cast<std::uint8_t>(name.size()), 0x00};
    expected.insert(expected.end(), name.begin(), name.end());
    // The archive size 0x1234 shows up as 34 12, directly followed by the group key 5. The test
    // sets no other field, so the remaining bytes pin the values a new database starts with.
    const std::uint8_t settings[] = {1, 0, 0, 0, 0x34, 0x12, 5, 0, 0, 0, 0xFF, 0xFF, 0xCF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0};
    expected.insert(expected.end(), std::begin(settings), std::end(settings));
    // An empty array takes two zero bytes, its count, so the seven add 14 bytes. With 6 bytes of
    // header, 7 of name and 22 of settings, the expected prefix is 49 bytes long.
    for (int array = 0; array < 7; ++array)
        expected.insert(expected.end(), {0, 0});
    // Has to be an assertion that stops the test: with fewer bytes, the iterator range below would
    // run past the end of the vector. More bytes are allowed, as only the prefix is compared.
    ASSERT_GE(bytes.size(), expected.size());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
}

// The text of the archive error the load ends with; empty when it loads.
std::string LoadError(const std::vector<std::uint8_t>& bytes)
{
    try {
        // The loaded database is dropped at once, since only the outcome matters. An exception of
        // another type is not caught here and fails the calling test.
        LoadObject<CKdBase>(bytes, DatabaseFile::Registry());
    } catch (const kd::ArchiveException& error) {
        return error.what();
    }
    return {};
}

TEST_F(CKdBaseTest, LoadingRefusesAGraphThatBreaksTheStructure)
{
    struct Case {
        const char* name;
        // Applied to a database that has just loaded without error, and free to break ordering and
        // membership through the mutable lists.
        std::function<void(CKdBase&)> damage;
        const char* reason;
    };
    // Three programmes: 10:00 and 11:00 on channel 1, 10:00 on channel 2,
    // all today; each case breaks one rule on its own.
    const Case cases[] = {
        {"channel-days out of order",
         [](CKdBase& base) { std::swap(base.Units()[0], base.Units()[1]); }, "channel-days out of order"},
        {"programme listed by another channel-day",
         [](CKdBase& base) {
             // Moves the channel 2 programme into the list of channel 1, between 10:00 and 11:00.
             // The starts there read 10:00, 10:00, 11:00 and stay in order, and clearing the old
             // list keeps the programme from being listed twice, so the wrong channel-day is the
             // one rule broken.
             CKdTopic* other = base.Units()[1]->Topics().front();
             base.Units()[1]->Topics().clear();
             auto& list = base.Units()[0]->Topics();
             list.insert(list.begin() + 1, other); // in start order
         },
         "programme outside its channel-day"},
        {"channel-day not ordered by start",
         [](CKdBase& base) {
             // The list now reads 11:00, 10:00, while the programme still belongs to the right
             // channel-day.
             auto& list = base.Units()[0]->Topics();
             std::swap(list[0], list[1]);
         },
         "channel-day out of order"},
        {"programme twice in its channel-day",
         [](CKdBase& base) { base.Units()[1]->Topics().push_back(base.Units()[1]->Topics().front()); },
         "programme twice in its channel-day"},
        {"programme list not ordered by start",
         [](CKdBase& base) { std::swap(base.Topics()[1], base.Topics()[2]); }, "programmes out of order"},
        {"programme in no channel-day", [](CKdBase& base) { base.Units()[1]->Topics().clear(); },
         "programme outside every channel-day"},
        {"empty channel entry", [](CKdBase& base) { base.Locales().push_back(nullptr); },
         "database with an empty entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKdBase base;
        base.SetAutoCleanArchive(false);
        base.Locales().push_back(std::make_unique<CKdLocale>(1, W("Первый"), 0, true, 1));
        AddTopic(base, day_, At(day_, 10, 0), 1, W("А"));
        AddTopic(base, day_, At(day_, 11, 0), 1, W("Б"));
        AddTopic(base, day_, At(day_, 10, 0), 2, W("В"));
        // Proves that the undamaged database loads, so the refusal below can only come from the
        // damage.
        ASSERT_EQ(LoadError(StoreObjects(&base)), "");
        c.damage(base);
        // The text is compared in full, so a load that fails for another reason than the intended
        // one doesn't pass.
        EXPECT_EQ(LoadError(StoreObjects(&base)), c.reason);
    }
}

TEST_F(CKdBaseTest, AFailedLoadLetsGoOfWhatItMadeWithoutTouchingEmptyEntries)
{
    // An empty entry in any list, as a damaged file may hold it; the load
    // fails after every list was read, and what it made goes without a look
    // at the empty entry or at films the archive deleted first.
    struct Case {
        const char* name;
        // The cases index straight into the first film, its first review, the first channel-day
        // and the first channel entry, so the generated shape has to contain each of these.
        std::function<void(CKdBase&)> damage;
    };
    const Case cases[] = {
        {"programme", [](CKdBase& base) { base.Topics().insert(base.Topics().begin(), nullptr); }},
        {"film", [](CKdBase& base) { base.Movies().push_back(nullptr); }},
        {"file", [](CKdBase& base) { base.Files().push_back(nullptr); }},
        {"channel-day", [](CKdBase& base) { base.Units().push_back(nullptr); }},
        {"channel entry", [](CKdBase& base) { base.Locales().insert(base.Locales().begin(), nullptr); }},
        {"reminder", [](CKdBase& base) { base.Reminders().push_back(nullptr); }},
        {"queued film", [](CKdBase& base) { base.ReviewQueue().push_back(nullptr); }},
        {"programme of a channel-day", [](CKdBase& base) { base.Units()[0]->Topics().push_back(nullptr); }},
        {"review", [](CKdBase& base) { base.Movies()[0]->Reviews().push_back(nullptr); }},
        {"file of a review", [](CKdBase& base) { base.Movies()[0]->Reviews()[0]->Files().push_back(nullptr); }},
        {"advice", [](CKdBase& base) { base.Movies()[0]->Advices().push_back(nullptr); }},
        {"channel condition", [](CKdBase& base) { base.Locales()[0]->Conditions().push_back(nullptr); }},
        {"auto-selection film", [](CKdBase& base) { base.MovieIdx().Add(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKdBase base;
        GenerateDatabase(base, kd::test::SmallShape(day_));
        c.damage(base);
        // Which error it is doesn't matter here. Getting one back at all shows that the clean-up
        // ran to its end, since a crash on the empty entry would end the test run first.
        EXPECT_NE(LoadError(StoreObjects(&base)), "");
    }
}

TEST_F(CKdBaseTest, MovingOntoAnotherStartMergesIntoIt)
{
    // Merging adds the two confirmation counts and one more for the merge itself, as long as the
    // result fits in a byte: 3 + 4 + 1 = 8 and 250 + 4 + 1 = 255. For 250 + 5 + 1 = 256 the
    // survivor keeps its 250; it neither wraps to 0 nor stops at 255.
    struct Case {
        int survivorConfirmations;
        int movedConfirmations;
        int expected;
    };
    for (const Case c : {Case{3, 4, 8}, Case{250, 4, 255}, Case{250, 5, 250}}) {
        // Packs both counts into one readable number for the failure message: 3 and 4 give 3004.
        SCOPED_TRACE(c.survivorConfirmations * 1000 + c.movedConfirmations);
        CKdBase base;
        CKdTopic* survivor = AddTopic(base, day_, At(day_, 20, 0), 1, W("Время"));
        CKdTopic* moved = AddTopic(base, day_, At(day_, 21, 0), 1, W("Время"));
        survivor->SetConfirmations(static_cast<std::uint8_t>(c.survivorConfirmations));
        moved->SetConfirmations(static_cast<std::uint8_t>(c.movedConfirmations));
        moved->SetMark(1);
        base.Reminders().push_back(moved);

        CKdTopic* merged = nullptr;
        // MoveTopic returns false when it merged, and then hands back the survivor through its
        // last argument. The moved programme is gone from the list that owned it, so its pointer
        // must not be used after this call.
        EXPECT_FALSE(base.MoveTopic(moved, day_, At(day_, 20, 0), merged));
        EXPECT_EQ(merged, survivor);
        EXPECT_EQ(survivor->GetConfirmations(), c.expected);
        ASSERT_EQ(base.Topics().size(), 1u);
        // The reminder disappears with the moved programme; it does not pass to the survivor.
        EXPECT_TRUE(base.Reminders().empty());
        EXPECT_EQ(FindBrokenInvariant(base), "");
    }
}

// Two programmes with separate films merge, so the films have to become one as well. The
// survivor's film stays, and takes a review from the other only if it has none yet from that
// expert.
TEST_F(CKdBaseTest, MergingMovedProgrammeJoinsTheFilms)
{
    CKdTopic* survivor = AddTopic(base_, day_, At(day_, 20, 0), 1, W("Солярис"));
    CKdTopic* moved = AddTopic(base_, day_, At(day_, 22, 0), 1, W("Солярис"));
    CKdMovie* kept = AddMovie(base_, W("Солярис"));
    CKdMovie* dropped = AddMovie(base_, W("Солярис"));
    AddReview(base_, *kept, kFixtureExpert, "kept", "a");
    AddReview(base_, *dropped, kFixtureExpert, "same source", "b");
    AddReview(base_, *dropped, kOtherExpert, "new source", "c");
    survivor->BindFilm(kept);
    moved->BindFilm(dropped);
    base_.ReviewQueue().push_back(dropped);

    CKdTopic* merged = nullptr;
    EXPECT_FALSE(base_.MoveTopic(moved, day_, At(day_, 20, 0), merged));
    ASSERT_EQ(base_.Movies().size(), 1u);
    EXPECT_EQ(base_.Movies().front().get(), kept);
    // The kept film's own review plus the one from kOtherExpert. The second review by
    // kFixtureExpert is dropped, and its file goes with it, as the FindFile checks below show.
    EXPECT_EQ(kept->Reviews().size(), 2u);
    // A review points back to its film, so one that changes hands must be redirected, or it would
    // still point at the film just deleted.
    EXPECT_EQ(kept->Reviews().back()->GetFilm(), kept);
    // The dropped film was queued, and a leftover entry would be a dangling pointer.
    EXPECT_TRUE(base_.ReviewQueue().empty());
    EXPECT_EQ(base_.FindFile("same source"), nullptr);
    EXPECT_NE(base_.FindFile("new source"), nullptr);
    EXPECT_EQ(FindBrokenInvariant(base_), "");

    // A survivor without a film takes the moved programme's.
    CKdTopic* bare = AddTopic(base_, day_, At(day_, 8, 0), 2, W("Кино"));
    CKdTopic* withFilm = AddTopic(base_, day_, At(day_, 9, 0), 2, W("Кино"));
    withFilm->BindFilm(kept);
    EXPECT_FALSE(base_.MoveTopic(withFilm, day_, At(day_, 8, 0), merged));
    EXPECT_EQ(bare->GetFilm(), kept);
    // One reference from the 20:00 survivor and one from the programme that just took the film
    // over; the one held by the merged programme has been given back.
    EXPECT_EQ(kept->GetReferences(), 2);
    EXPECT_EQ(FindBrokenInvariant(base_), "");
}

TEST_F(CKdBaseTest, MovingToADayWithoutChannelDayCreatesAndLinksIt)
{
    // Channel 5 has programmes today and in two days but none on the day between, where only
    // channels 3 and 7 do. The new channel-day must therefore fit into two orders at once: the
    // list of channel-days, sorted by day and then channel, and the chain that GetNext follows
    // from day to day within channel 5.
    const std::time_t later = AddDays(day_, 2);
    const std::time_t between = AddDays(day_, 1);
    AddTopic(base_, day_, At(day_, 10, 0), 5, W("А"));
    AddTopic(base_, later, At(later, 10, 0), 5, W("Б"));
    AddTopic(base_, between, At(between, 10, 0), 3, W("В"));
    AddTopic(base_, between, At(between, 10, 0), 7, W("Г"));
    CKdTopic* topic = AddTopic(base_, day_, At(day_, 12, 0), 5, W("Д"));

    CKdTopic* merged = nullptr;
    EXPECT_TRUE(base_.MoveTopic(topic, between, At(between, 12, 0), merged));
    CKdUnit* created = base_.FindUnit(between, 5);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(base_.FindUnit(day_, 5)->GetNext(), created);
    EXPECT_EQ(created->GetNext(), base_.FindUnit(later, 5));
    // The list now reads today/5, between/3, between/5, between/7, later/5, which puts the new
    // entry at index 2.
    EXPECT_EQ(base_.Units()[2].get(), created); // after channel 3 of its day, before channel 7
    EXPECT_EQ(topic->GetDay(), between);
    EXPECT_EQ(base_.FindUnit(day_, 5)->Topics().size(), 1u);
    EXPECT_EQ(FindBrokenInvariant(base_), "");
}

TEST_F(CKdBaseTest, MovedProgrammeEndsWhereTheNextStartsWithinFourHours)
{
    const std::time_t next = At(day_, 12, 0);
    struct Case {
        const char* what;
        // Distance from the new start to the next programme at 12:00. A gap of 240 minutes means a
        // start at 8:00 and still counts as within four hours; 241 means 7:59 and does not.
        int gapMinutes;
        // The finish before the move, when the programme starts at 6:00. A finish of 6:30 lies
        // before the new start of 7:59 and so becomes 0, while 9:00 lies after it and can stay.
        std::time_t finish;
        std::time_t expected;
    };
    const Case cases[] = {
        {"the next start within four hours", 240, At(day_, 6, 30), next},
        {"further: the finish stays", 241, At(day_, 9, 0), At(day_, 9, 0)},
        // Moved past its own finish: an unknown finish, never one before
        // the start.
        {"further, past its finish", 241, At(day_, 6, 30), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CKdBase base;
        CKdTopic* topic = AddTopic(base, day_, At(day_, 6, 0), 1, W("А"));
        topic->SetFinish(c.finish);
        AddTopic(base, day_, next, 1, W("Б"));
        CKdTopic* merged = nullptr;
        EXPECT_TRUE(base.MoveTopic(topic, day_, next - c.gapMinutes * 60, merged));
        EXPECT_EQ(topic->GetFinish(), c.expected);
        EXPECT_EQ(FindBrokenInvariant(base), "");
    }
    // Moved past every programme: the finish moves with the start.
    CKdTopic* last = AddTopic(base_, day_, At(day_, 6, 0), 1, W("А"));
    // With no later programme to end at, the length is what counts: one hour from 6:00 to 7:00
    // becomes 9:00 to 10:00.
    last->SetFinish(At(day_, 7, 0));
    CKdTopic* merged = nullptr;
    EXPECT_TRUE(base_.MoveTopic(last, day_, At(day_, 9, 0), merged));
    EXPECT_EQ(last->GetFinish(), At(day_, 10, 0));
}

TEST_F(CKdBaseTest, RandomMovesKeepEveryInvariant)
{
    kd::test::GeneratedShape shape;
    shape.channels = 4;
    shape.days = 4;
    shape.perDay = 10;
    shape.firstDay = day_;
    GenerateDatabase(base_, shape);
    // The fixed seed repeats the same moves on each run with the same standard library, so the
    // round number in a failure message is enough to find the move again.
    std::mt19937 random(7);
    int merges = 0;
    for (int round = 0; round < 300; ++round) {
        // Built anew in each round because a merge shrinks the list, and an older range could pick
        // an index past its end. The list can't become empty, as a merge leaves its survivor.
        std::uniform_int_distribution<std::size_t> pick(0, base_.Topics().size() - 1);
        CKdTopic* topic = base_.Topics()[pick(random)].get();
        const int dayShift = std::uniform_int_distribution<int>(-1, 1)(random);
        // Whole slots of 69 minutes, so that some moves land on other starts.
        const int slots = std::uniform_int_distribution<int>(-3, 3)(random);
        // The day and the start are shifted separately and have to agree. Adding 86400 seconds per
        // day is right here because Moscow has no clock changes in this period.
        const std::time_t day = AddDays(topic->GetDay(), dayShift);
        CKdTopic* merged = nullptr;
        if (!base_.MoveTopic(topic, day, topic->GetStart() + dayShift * 86400 + slots * 69 * 60, merged))
            ++merges;
        // Stops at the first broken round, since later moves on a damaged database would only hide
        // which one did it.
        ASSERT_EQ(FindBrokenInvariant(base_), "") << "round " << round;
    }
    // Guards the test itself: without a single merge, the 300 rounds would have checked plain
    // moves only.
    EXPECT_GT(merges, 0);
}

TEST_F(CKdBaseTest, RemovingAnExpertsProgrammesCleansEveryList)
{
    const std::time_t next = AddDays(day_, 1);
    CKdTopic* gone = AddTopic(base_, day_, At(day_, 10, 0), 1, W("А"));
    AddTopic(base_, day_, At(day_, 11, 0), 2, W("Б"));
    CKdTopic* kept = AddTopic(base_, day_, At(day_, 12, 0), 2, W("В"), kOtherExpert);
    AddTopic(base_, next, At(next, 10, 0), 3, W("Г"));
    CKdMovie* film = AddMovie(base_, W("А"));
    CKdMovie* shared = AddMovie(base_, W("В"));
    gone->BindFilm(film);
    kept->BindFilm(shared);
    // Topics is ordered by start, so index 1 is the 11:00 programme of kFixtureExpert. The shared
    // film now has two references, one from a programme that goes and one from a programme that
    // stays.
    base_.Topics()[1]->BindFilm(shared);
    base_.ReviewQueue().push_back(film);
    gone->SetMark(1);
    base_.Reminders().push_back(gone);

    // Zero for both days sets no limit: programmes of today and of the next day are removed alike.
    base_.RemoveTopics(kFixtureExpert, 0, 0, CKdBase::kAllChannels);
    ASSERT_EQ(base_.Topics().size(), 1u);
    EXPECT_EQ(base_.Topics().front().get(), kept);
    EXPECT_TRUE(base_.Reminders().empty());
    ASSERT_EQ(base_.Movies().size(), 1u);
    // The shared film loses one reference and survives through the kept programme. The other film
    // lost its last one, and so left both the film list and the review queue.
    EXPECT_EQ(shared->GetReferences(), 1);
    EXPECT_TRUE(base_.ReviewQueue().empty());
    ASSERT_EQ(base_.Units().size(), 1u); // the emptied channel-days are gone
    EXPECT_EQ(base_.Units().front()->GetChannel(), 2);
    EXPECT_EQ(FindBrokenInvariant(base_), "");
}

TEST_F(CKdBaseTest, RemovingProgrammesKeepsWhatTheScopeLeavesOut)
{
    for (int d = 0; d < 3; ++d) {
        const std::time_t day = AddDays(day_, d);
        for (std::uint16_t channel = 1; channel <= 2; ++channel)
            AddTopic(base_, day, At(day, 10, 0), channel, W("А"));
    }
    // Both ends of the day range are included. Of the six programmes, the two on channel 2
    // tomorrow and the day after go, and four remain.
    base_.RemoveTopics(kFixtureExpert, AddDays(day_, 1), AddDays(day_, 2), 2);
    std::vector<std::pair<long, int>> left;
    for (const auto& topic : base_.Topics())
        left.emplace_back(DaysBetween(day_, topic->GetDay()), topic->GetChannel());
    EXPECT_EQ(left, (std::vector<std::pair<long, int>>{{0, 1}, {0, 2}, {1, 1}, {2, 1}}));
    // Six channel-days less the two that the removal emptied.
    EXPECT_EQ(base_.Units().size(), 4u);
    EXPECT_EQ(FindBrokenInvariant(base_), "");
}

// DeleteTopic clears the reminder and the film left without references, as RemoveTopics does, but
// it leaves the channel-day in place even when that was its last programme.
TEST_F(CKdBaseTest, DeletingAProgrammeKeepsItsChannelDay)
{
    CKdTopic* topic = AddTopic(base_, day_, At(day_, 10, 0), 1, W("А"));
    CKdMovie* film = AddMovie(base_, W("А"));
    topic->BindFilm(film);
    topic->SetMark(1);
    base_.Reminders().push_back(topic);
    base_.DeleteTopic(topic);
    EXPECT_TRUE(base_.Topics().empty());
    EXPECT_TRUE(base_.Reminders().empty());
    EXPECT_TRUE(base_.Movies().empty());
    ASSERT_EQ(base_.Units().size(), 1u);
    EXPECT_TRUE(base_.Units().front()->Topics().empty());
}

// With true, a queued film goes to the back of the queue; with false, it leaves the queue. A film
// that isn't queued gives false and is not added, whatever the flag.
TEST_F(CKdBaseTest, RequeueOnlyMovesQueuedFilms)
{
    CKdMovie* first = AddMovie(base_, W("А"));
    CKdMovie* second = AddMovie(base_, W("Б"));
    CKdMovie* outside = AddMovie(base_, W("В"));
    base_.ReviewQueue() = {first, second};
    EXPECT_FALSE(base_.RequeueMovie(outside, true));
    EXPECT_EQ(base_.ReviewQueue(), (std::vector<CKdMovie*>{first, second}));
    EXPECT_TRUE(base_.RequeueMovie(first, true));
    EXPECT_EQ(base_.ReviewQueue(), (std::vector<CKdMovie*>{second, first}));
    EXPECT_TRUE(base_.RequeueMovie(second, false));
    EXPECT_EQ(base_.ReviewQueue(), (std::vector<CKdMovie*>{first}));
}

TEST_F(CKdBaseTest, RemovingAFilmRebindsItsProgrammesAndReleasesFiles)
{
    CKdMovie* film = AddMovie(base_, W("А"));
    CKdMovie* replacement = AddMovie(base_, W("А"));
    CKdReview* review = AddReview(base_, *film, kFixtureExpert, "own", "a");
    CKdReview* other = AddReview(base_, *replacement, kFixtureExpert, "shared", "b");
    review->Files().push_back(other->Files().front());
    // The file list of a review holds plain pointers and the count is kept apart from it, so
    // sharing a file by hand needs this call. The shared file then stands at two references, one
    // per review.
    other->Files().front()->AddReference();
    film->AskedExperts().push_back(kFixtureExpert);
    for (int i = 0; i < 3; ++i)
        AddTopic(base_, day_, At(day_, 10 + i, 0), 1, W("А"))->BindFilm(film);

    base_.RemoveMovie(film, replacement);
    ASSERT_EQ(base_.Movies().size(), 1u);
    EXPECT_EQ(replacement->GetReferences(), 3);
    EXPECT_EQ(base_.FindFile("own"), nullptr);
    ASSERT_NE(base_.FindFile("shared"), nullptr);
    // Removing the film gave back the reference of its review, leaving the one held by the
    // replacement's review. The file "own" had no other user and is gone.
    EXPECT_EQ(base_.FindFile("shared")->GetReferences(), 1);
    EXPECT_EQ(FindBrokenInvariant(base_), "");
}

TEST_F(CKdBaseTest, CreatedFilmTakesOverTheProgramme)
{
    CKdTopic* topic = AddTopic(base_, day_, At(day_, 10, 0), 1, W("А"));
    CKdMovie* old = AddMovie(base_, W("А"));
    topic->BindFilm(old);
    CKdMovie* film = base_.CreateMovie(*topic);
    ASSERT_NE(film, nullptr);
    EXPECT_EQ(topic->GetFilm(), film);
    EXPECT_EQ(film->GetReferences(), 1);
    // Unlike deleting a programme, creating a film leaves the former one in the database with no
    // references, which is why it can still be read here.
    EXPECT_EQ(old->GetReferences(), 0);
    EXPECT_EQ(base_.Movies().back().get(), film);
}

TEST_F(CKdBaseTest, AddedFileIsReadFromDiskOrRefused)
{
    kd::test::TempFolder folder;
    const auto path = folder.Write("page.htm", "<p>text</p>");
    CKdFile* file = base_.AddFile("page", path, "htm");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(base_.FindFile("page"), file);
    // Names are compared with regard to case.
    EXPECT_EQ(base_.FindFile("Page"), nullptr);
    EXPECT_EQ(base_.AddFile("missing", folder.Path() / "missing.htm", "htm"), nullptr);
    // The missing file gave a null pointer and left no entry behind, so only the first one is
    // listed.
    EXPECT_EQ(base_.Files().size(), 1u);
}

} // namespace
