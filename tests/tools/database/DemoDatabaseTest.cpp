// The demo database tool: the demo source makes a week of the demo kernel's
// channels that opens as the program opens a database file, the week lands
// on the Monday asked for, and faulty sources are refused with their line.

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/CountryTable.h"
#include "core/DatabaseFile.h"
#include "core/TvDate.h"
#include "tests/core/DatabaseFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"
#include "tests/tools/database/DemoKernel.h"
#include "tools/database/DemoDatabaseBuilder.h"
#include "tools/database/DemoDatabaseSourceReader.h"

namespace {

using kd::test::At;
using kd::test::DayOf;
using kd::test::DemoKernel;
using kd::test::U;
using kd::test::W;

const std::filesystem::path kSourceDir = KADRUM_SOURCE_DIR;

class DemoDatabaseTest : public ::testing::Test {
protected:
    kd::test::ScopedZone zone_ {"Europe/Moscow"};
    const std::time_t monday_ = DayOf(2024, 3, 11);
    kd::test::FixedClock clock_ {At(monday_, 12, 0)};
    const std::unique_ptr<CKdKernel> kernel_ = DemoKernel();
    kd::test::TempFolder folder_;
};

TEST_F(DemoDatabaseTest, TheDemoWeekOpensWithTheDemoKernel)
{
    const DemoDatabaseSource source = DemoDatabaseSourceReader::ReadFile(kSourceDir / "data/database/demo.tsv");
    const auto file = folder_.Path() / "Demo.kdm";
    DatabaseFile(kernel_.get()).Save(file, *DemoDatabaseBuilder::Build(source, *kernel_, monday_), {});

    DatabaseFile::Times times;
    DatabaseFile::RunState state;
    const std::unique_ptr<CKdBase> base = DatabaseFile(kernel_.get()).Load(file, times, &state);
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(state.IsHeld());
    EXPECT_TRUE(base->KnowsAllChannels(kernel_->GetChannels()));
    EXPECT_EQ(kd::test::FindBrokenInvariant(*base), "");

    // An entry for every channel of the kernel, so that no channel counts as
    // new; the source's channels subscribed.
    ASSERT_EQ(base->Locales().size(), kernel_->GetChannels().size());
    std::set<std::uint16_t> subscribed;
    for (const auto& locale : base->Locales()) {
        if (locale->IsSubscribed())
            subscribed.insert(locale->GetChannel());
    }
    EXPECT_EQ(subscribed, std::set<std::uint16_t>(source.channels.begin(), source.channels.end()));
    EXPECT_GE(subscribed.size(), 2u);
    EXPECT_LE(subscribed.size(), 4u);

    // Every day of the week is full on every channel with showings (one is
    // left for the demo site to fill), and every programme lies in its
    // television day (05:00 to 05:00).
    std::set<std::uint16_t> shown;
    for (const auto& showing : source.showings)
        shown.insert(showing.channel);
    EXPECT_EQ(shown.size() + 1, subscribed.size());
    std::map<std::pair<std::time_t, std::uint16_t>, int> perDay;
    for (const auto& topic : base->Topics()) {
        ++perDay[{topic->GetDay(), topic->GetChannel()}];
        EXPECT_GE(topic->GetStart(), At(topic->GetDay(), 5, 0)) << U(topic->GetTitle());
        EXPECT_LT(topic->GetStart(), At(AddDays(topic->GetDay(), 1), 5, 0)) << U(topic->GetTitle());
    }
    for (int day = 0; day < 7; ++day) {
        for (const std::uint16_t channel : shown)
            EXPECT_GE((perDay[{AddDays(monday_, day), channel}]), 8) << "day " << day << ", channel " << channel;
    }
    EXPECT_EQ(perDay.size(), 7 * shown.size());

    // Films take title, year and countries from the listing title; repeats
    // share their film, also across channels.
    const auto film = [&](const char* title) -> const CKdMovie* {
        for (const auto& movie : base->Movies()) {
            if (movie->RussianTitles() == std::vector<std::string> {W(title)})
                return movie.get();
        }
        return nullptr;
    };
    const CKdMovie* solaris = film("Солярис");
    ASSERT_NE(solaris, nullptr);
    EXPECT_EQ(solaris->GetYear(), 1972 - 1800);
    ASSERT_EQ(solaris->Countries().size(), 1u);
    EXPECT_EQ(CountryName(solaris->Countries()[0]), W("СССР"));
    EXPECT_EQ(solaris->OriginalTitles(), std::vector<std::string> {"Solaris"});
    ASSERT_NE(film("Кин-дза-дза!"), nullptr);
    EXPECT_EQ(film("Кин-дза-дза!")->GetReferences(), 3);
    EXPECT_GE(std::count_if(base->Movies().begin(), base->Movies().end(),
                            [](const auto& movie) { return movie->GetYear() != 0 && !movie->Countries().empty(); }),
              20);

    // The marked films wait as reminders.
    ASSERT_GE(base->Reminders().size(), 2u);
    EXPECT_EQ(base->Reminders().front()->GetFilm(), solaris);

    // The films of the demo's review pages wait for their search, once each,
    // in the order of their first showing.
    std::vector<std::string> queued;
    for (const CKdMovie* movie : base->ReviewQueue()) {
        EXPECT_EQ(movie->GetSearchState(), CKdMovie::kSearchQueued);
        queued.push_back(U(movie->RussianTitles().front()));
    }
    EXPECT_EQ(queued, (std::vector<std::string> {"Касабланка", "Солярис", "Крёстный отец"}));

    // Every channel of the demo's films recognises films: none of them has a
    // category of the themed channels (4 and up) that rules films out.
    for (const auto& topic : base->Topics()) {
        if (topic->GetFilm() == nullptr)
            continue;
        const CKdChannel* channel = kernel_->FindChannel(topic->GetChannel(), true);
        ASSERT_NE(channel, nullptr);
        EXPECT_LT(channel->GetCategory(), 4) << U(channel->GetTitle());
    }
}

TEST_F(DemoDatabaseTest, TheWeekLandsOnTheMondayOfTheDayGiven)
{
    for (const int date : {11, 13, 17})
        EXPECT_EQ(DemoDatabaseBuilder::MondayOf(DayOf(2024, 3, date)), monday_) << "March " << date;
    EXPECT_EQ(DemoDatabaseBuilder::MondayOf(DayOf(2024, 3, 18)), DayOf(2024, 3, 18));
    EXPECT_EQ(DemoDatabaseBuilder::CurrentMonday(), monday_);
    {
        // Before 05:00 on a Monday the television week is still the last one.
        kd::test::FixedClock night {At(DayOf(2024, 3, 18), 3, 0)};
        EXPECT_EQ(DemoDatabaseBuilder::CurrentMonday(), monday_);
    }

    // Sunday's night programme belongs to Sunday and starts on Monday.
    const DemoDatabaseSource source = DemoDatabaseSourceReader::Parse("channel\t1\nshow\t6\t01:30\t1\tНочь\n");
    const auto base = DemoDatabaseBuilder::Build(source, *kernel_, DayOf(2024, 3, 18));
    ASSERT_EQ(base->Topics().size(), 1u);
    EXPECT_EQ(base->Topics()[0]->GetDay(), DayOf(2024, 3, 24));
    EXPECT_EQ(base->Topics()[0]->GetStart(), At(DayOf(2024, 3, 25), 1, 30));
}

// The demo channels are Moscow's, and the demo site serves their listings in
// Moscow time: the database the build seeds the program folder with holds
// the same times, whatever the zone the build ran in.
TEST_F(DemoDatabaseTest, TheBuildsDemoDatabaseHoldsTheMoscowTimesOfTheSource)
{
    const DemoDatabaseSource source = DemoDatabaseSourceReader::ReadFile(kSourceDir / "data/database/demo.tsv");
    const std::unique_ptr<CKdKernel> kernel = CKdKernel::ReadFile(KADRUM_BUILD_DATA "/Kadrum.krn");
    ASSERT_NE(kernel, nullptr);
    DatabaseFile::Times times;
    const std::unique_ptr<CKdBase> base =
        DatabaseFile(kernel.get()).Load(KADRUM_BUILD_DATA "/Databases/Demo.kdm", times);
    ASSERT_NE(base, nullptr);
    ASSERT_FALSE(base->Topics().empty());

    // Channel, day of the week and time of day, as listed and as stored.
    using Slot = std::tuple<std::uint16_t, long, int>;
    std::set<Slot> listed, stored;
    for (const auto& showing : source.showings)
        listed.insert({showing.channel, showing.day, showing.minutes});
    const std::time_t monday = DemoDatabaseBuilder::MondayOf(base->Topics().front()->GetDay());
    for (const auto& topic : base->Topics()) {
        const std::time_t start = topic->GetStart();
        std::tm moscow {};
        localtime_r(&start, &moscow);
        stored.insert({topic->GetChannel(), DaysBetween(monday, topic->GetDay()), moscow.tm_hour * 60 + moscow.tm_min});
    }
    EXPECT_EQ(stored, listed);
}

TEST_F(DemoDatabaseTest, FaultySourcesAreRefusedWithTheirLine)
{
    struct Case {
        const char* text;
        const char* message; // a part of the error
    };
    const Case cases[] = {
        {"show\t0\t10:00\t1\tX", "line 1: channel 1 has no channel line"},
        {"channel\t1\n\nshow\t7\t10:00\t1\tX", "line 3: the day lies outside 0 to 6"},
        {"channel\t1\nshow\t3-1\t10:00\t1\tX", "line 2: a day range runs backwards"},
        {"channel\t1\nshow\t0\t24:00\t1\tX", "line 2: the hour lies outside"},
        {"channel\t1\nshow\t0\t9:5\t1\tX", "line 2: a time is HH:MM"},
        {"channel\t1\nshow\t0\t10:00\t1\tX\tmark=2", "line 2: a mark is 1"},
        {"channel\t1\nshow\t0\t10:00\t1\tX\tcolour", "line 2: unknown option colour"},
        {"channel\t1\nshow\t0\t10:00\t1\tX\treviews", "line 2: only a film waits for reviews"},
        {"channel\t1\nshow\t0\t10:00\t1", "line 2: missing field 5"},
        {"weather\t1", "line 1: unknown record"},
        {"channel\t1\nchannel\t1", "line 2: channel 1 is given twice"},
        // The builder: a channel the kernel lacks, two starts at one time.
        {"channel\t99", "channel 99 is not a channel of the kernel"},
        {"channel\t1\nshow\t0-1\t10:00\t1\tA\nshow\t1\t10:00\t1\tB", "lines 2 and 3 start on one channel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            DemoDatabaseBuilder::Build(DemoDatabaseSourceReader::Parse(c.text), *kernel_, monday_);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

} // namespace
