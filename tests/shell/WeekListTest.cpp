// The dates bar models: the weeks of the database with their texts, the
// week that holds a time, and the subscribed channels.

#include <memory>

#include <gtest/gtest.h>

#include "core/CKdBase.h"
#include "core/CKdLocale.h"
#include "core/CKdUnit.h"
#include "core/TvDate.h"
#include "shell/ChannelList.h"
#include "shell/WeekList.h"
#include "tests/core/DatabaseFixture.h"

namespace {

using kd::test::AddTopic;
using kd::test::DayOf;
using kd::test::W;

// zone is declared before the database, so the time zone is already set when the members below it
// are built.
class WeekListTest : public ::testing::Test {
protected:
    // Day values are read in universal time: a zone west of it would move
    // their local fields back a day.
    kd::test::ScopedZone zone {"America/New_York"};
    CKdBase database;
    WeekList weeks;
};

TEST_F(WeekListTest, MondayAndTextOfTheWeek)
{
    // The text is built from the Monday and the Sunday six days later, and carries the year of the
    // Sunday alone. 2 January 2025 therefore gives "30.12 - 05.01.2025", although its Monday lies
    // in 2024. The last case crosses the leap day: 26 February 2024 plus six days is 3 March.
    struct Case {
        std::time_t day;
        std::time_t monday;
        const char* text;
    };
    const Case cases[] = {
        {DayOf(2024, 3, 11), DayOf(2024, 3, 11), "11.03 - 17.03.2024"}, // a Monday
        {DayOf(2024, 3, 13), DayOf(2024, 3, 11), "11.03 - 17.03.2024"},
        {DayOf(2024, 3, 17), DayOf(2024, 3, 11), "11.03 - 17.03.2024"}, // a Sunday
        {DayOf(2025, 1, 2), DayOf(2024, 12, 30), "30.12 - 05.01.2025"},
        {DayOf(2024, 3, 1), DayOf(2024, 2, 26), "26.02 - 03.03.2024"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MondayOf(c.day), c.monday) << c.text;
        EXPECT_EQ(WeekList::FormatWeekText(c.day), c.text);
    }
}

TEST_F(WeekListTest, OneEntryPerWeekHoldingAProgramme)
{
    const std::time_t monday = DayOf(2024, 3, 11);
    const std::time_t nextTuesday = DayOf(2024, 3, 19);
    // The later week is added first, so the order of the entries must come from the dates and not
    // from the order of the topics.
    AddTopic(database, nextTuesday, nextTuesday + 3600, 2, "b");
    AddTopic(database, monday, monday + 3600, 1, "a");
    // A Sunday of the same week as monday; it must join that entry instead of making a second one.
    AddTopic(database, DayOf(2024, 3, 17), DayOf(2024, 3, 17) + 3600, 2, "c");
    // A channel-day left empty does not make a week.
    database.Units().push_back(std::make_unique<CKdUnit>(DayOf(2024, 4, 1), 1));

    weeks.Fill(database);
    ASSERT_EQ(weeks.GetEntries().size(), 2u);
    EXPECT_EQ(weeks.GetEntries()[0].monday, monday);
    EXPECT_EQ(weeks.GetEntries()[0].text, "11.03 - 17.03.2024");
    // The entry holds the Monday of the week, the 18th, and not the day of the programme, Tuesday
    // the 19th.
    EXPECT_EQ(weeks.GetEntries()[1].monday, DayOf(2024, 3, 18));
    EXPECT_EQ(weeks.GetEntries()[1].text, "18.03 - 24.03.2024");

    // Filling again replaces the entries.
    CKdBase empty;
    weeks.Fill(empty);
    EXPECT_TRUE(weeks.GetEntries().empty());
}

TEST_F(WeekListTest, FindWeekTakesTheLastWhenNoneHoldsTheTime)
{
    EXPECT_EQ(weeks.FindWeek(DayOf(2024, 3, 12)), -1) << "no entries";
    AddTopic(database, DayOf(2024, 3, 11), DayOf(2024, 3, 11) + 3600, 1, "a");
    AddTopic(database, DayOf(2024, 3, 25), DayOf(2024, 3, 25) + 3600, 1, "b");
    weeks.Fill(database);

    struct Case {
        std::time_t time;
        int index;
    };
    // A time of zero finds no week even in a filled list. Any other time outside the listed weeks
    // gives the last index, whether it falls in a gap, as 20 March does, or before the first week,
    // as 1 January does.
    const Case cases[] = {
        {0, -1},
        {DayOf(2024, 3, 11), 0},
        {DayOf(2024, 3, 17), 0},
        {DayOf(2024, 3, 27), 1},
        {DayOf(2024, 3, 20), 1}, // a week without programmes
        {DayOf(2024, 1, 1), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(weeks.FindWeek(c.time), c.index) << c.time;
}

TEST(ChannelListTest, AllChannelsFirstThenSubscribedInListOrder)
{
    CKdBase database;
    // The ids are out of order and the middle channel is not subscribed, so the expected 7 and 5
    // show that the list order is kept and 3 is left out.
    database.Locales().push_back(std::make_unique<CKdLocale>(7, W("Седьмой"), 0, true, 1));
    database.Locales().push_back(std::make_unique<CKdLocale>(3, W("Третий"), 0, false, 2));
    database.Locales().push_back(std::make_unique<CKdLocale>(5, W("Пятый"), 0, true, 3));

    ChannelList channels;
    channels.Fill(database);
    const auto& entries = channels.GetEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].title, W("Все каналы"));
    EXPECT_EQ(entries[0].id, 0);
    EXPECT_EQ(entries[1].title, W("Седьмой"));
    EXPECT_EQ(entries[1].id, 7);
    EXPECT_EQ(entries[2].id, 5);

    EXPECT_EQ(channels.FindChannel(5), 2);
    // Id 0 belongs to the entry for all channels, at index 0; -1 is the answer for an id not
    // listed.
    EXPECT_EQ(channels.FindChannel(0), 0);
    EXPECT_EQ(channels.FindChannel(3), -1) << "not subscribed";

    // The entry for all channels does not depend on the database and remains when there are no
    // channels.
    channels.Fill(CKdBase {});
    EXPECT_EQ(channels.GetEntries().size(), 1u);
}

} // namespace
