/*
 * Checks the one-line text made for a topic: date, time, channel title and the topic's title in
 * capitals, and the channel's position in the kernel's list. The date can be left out, which
 * changes nothing else in the text.
 */
#include "options/logic/DuplicateLine.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/CKdChannel.h"
#include "core/CKdKernel.h"
#include "tests/core/DatabaseFixture.h"

namespace {

using kd::test::AddTopic;
using kd::test::At;
using kd::test::DayOf;
using kd::test::W;

TEST(DuplicateLineTest, DateOfTheListingDayTimeOfTheStartAndTheDayMark)
{
    // Clock times depend on the local zone, so it is set before the first date is made and held
    // until the test ends.
    const kd::test::ScopedZone zone("Europe/Moscow");
    CKdBase base;
    base.Locales().push_back(std::make_unique<CKdLocale>(7, W("Культура"), 0, true, 1));
    CKdKernel kernel;
    kernel.GetChannels().push_back(std::make_unique<CKdChannel>(3, 0, W("Первый"), std::vector<std::uint16_t> {}, 0, 0));
    kernel.GetChannels().push_back(std::make_unique<CKdChannel>(7, 0, W("Культура"), std::vector<std::uint16_t> {}, 0, 0));

    const std::time_t day = DayOf(2007, 3, 13);
    struct Case {
        std::time_t start;
        std::uint16_t channel;
        const char* withDate;
        const char* withoutDate;
        std::size_t image;
    };
    // A start at 25:30 is 01:30 of the next calendar day, yet the date stays the 13th and ND marks
    // the shift; RD does the same for the day before. Channel 7 is at index 1, and the unknown
    // channel 9 gets 2, one past the last.
    const Case cases[] = {
        {At(day, 25, 30), 7, "13.03.2007 01:30 ND, Культура, СОЛЯРИС", "01:30 ND, Культура, СОЛЯРИС", 1},
        {At(day, 24, 0), 7, "13.03.2007 00:00, Культура, СОЛЯРИС", "00:00, Культура, СОЛЯРИС", 1}, // the midnight
        {At(day, -1, 0), 7, "13.03.2007 23:00 RD, Культура, СОЛЯРИС", "23:00 RD, Культура, СОЛЯРИС", 1},
        // A channel the database has no entry for and the kernel does not list.
        {At(day, 20, 5), 9, "13.03.2007 20:05, , СОЛЯРИС", "20:05, , СОЛЯРИС", 2},
    };
    for (const Case& c : cases) {
        CKdTopic* topic = AddTopic(base, day, c.start, c.channel, W("Солярис"));
        EXPECT_EQ(DuplicateLine::Of(base, kernel, *topic, true).text, W(c.withDate));
        const DuplicateLine line = DuplicateLine::Of(base, kernel, *topic, false);
        EXPECT_EQ(line.text, W(c.withoutDate));
        EXPECT_EQ(line.channelPosition, c.image);
    }
}

} // namespace
