// The solid listing reader: time stamps, the broadcast day, and the choice
// of blocks and lines.
#include "loading/SolidListingReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loading/CKdLoaded.h"
#include "tests/loading/ListingTestSupport.h"

namespace {

using namespace kd::test;
using Texts = std::vector<std::string>;
using Outcome = ListingWorld::Outcome;

constexpr const char* kFormat = "KADRUM PROGRAM SOLID";

// Writes the lines as a listing file, reads it back and gathers programmes, announcements and log
// as comparable texts. Without a CKdLoaded record the read has no announced period to keep to.
Outcome ReadSolid(ListingWorld& world, const Texts& lines, CKdLoaded* loaded = nullptr)
{
    return world.Collect(SolidListingReader(world.context).Read(world.WriteListing(kFormat, lines), loaded));
}

// A programme line of 13 March 2024 in Moscow time.
std::string Line(const char* start, const char* stop, const char* title)
{
    // Start and stop are hours and minutes; the seconds are added here, so "2000" becomes
    // 20240313200000 +0300. Nothing is checked, which lets tests pass impossible times such as
    // "2399".
    return std::string("\t20240313") + start + "00 +0300\t20240313" + stop + "00 +0300\t" + title;
}

} // namespace

TEST(SolidListingReaderTest, ReadsStampsWithTheirOffsets)
{
    struct Case {
        const char* stamp;
        // Minutes added to the stamp's time: 12:00 at +0300 with 15 becomes 09:15 UTC.
        std::int32_t minutes;
        bool valid;
        const char* start; // UTC
        std::time_t day;
    };
    // Worked example: 23:00 at -0700 is 06:00 UTC on the next date, which is 09:00 in Moscow and
    // so belongs to 2 January. Rejected stamps carry an empty start and day 0, which the loop does
    // not compare.
    const Case cases[] = {
        // 00:30 at UTC+3 is 21:30 UTC the day before, and before 05:00 in
        // Moscow: the broadcast day before.
        {"20080101003000 +0300", 0, true, "2007-12-31 21:30", DayOf(2007, 12, 31)},
        {"20080101000000 +0000", 0, true, "2008-01-01 00:00", DayOf(2007, 12, 31)},
        {"20080101050000 +0300", 0, true, "2008-01-01 02:00", DayOf(2008, 1, 1)},
        {"20080101045900 +0300", 0, true, "2008-01-01 01:59", DayOf(2007, 12, 31)},
        {"20080101230000 -0700", 0, true, "2008-01-02 06:00", DayOf(2008, 1, 2)},
        // 05:00 in Moscow on the next date already starts the next broadcast day.
        {"20080101180000 -0800", 0, true, "2008-01-02 02:00", DayOf(2008, 1, 2)},
        {"20080101175900 -0800", 0, true, "2008-01-02 01:59", DayOf(2008, 1, 1)},
        {"20080101120000 +0300", 15, true, "2008-01-01 09:15", DayOf(2008, 1, 1)},
        {"20080101120000 -0530", 0, true, "2008-01-01 17:30", DayOf(2008, 1, 1)},
        {"200801011200xx +0300", 0, true, "2008-01-01 09:00", DayOf(2008, 1, 1)}, // seconds are not read
        {"20080101240000 +0000", 0, false, "", 0},
        {"20080101006000 +0000", 0, false, "", 0},
        {"20080231120000 +0300", 0, false, "", 0},
        {"20081301120000 +0300", 0, false, "", 0},
        {"20080001120000 +0300", 0, false, "", 0},
        {"00000101120000 +0300", 0, false, "", 0},
        {"2008010112 000 +0300", 0, false, "", 0},
        {"20080101120000 +2400", 0, false, "", 0},
        {"20080101120000 +0360", 0, false, "", 0},
        {"20080101120000 *0300", 0, false, "", 0},
        {"20080101120000+0300 ", 0, false, "", 0},
        {"2008010112000 +0300", 0, false, "", 0},
        {"20080101120000 +0300 ", 0, false, "", 0},
    };
    // The stamp's own offset fixes the instant, but the broadcast day is cut at 05:00 in the
    // computer's zone. Without a fixed zone the expected days would depend on the machine.
    const ScopedZone zone("Europe/Moscow");
    for (const Case& c : cases) {
        std::time_t start = 0;
        std::time_t day = 0;
        // An assertion and not an expectation: after a wrong verdict the start and day below would
        // have no meaning.
        ASSERT_EQ(SolidListingReader::ParseSolidTime(c.stamp, c.minutes, start, day), c.valid) << c.stamp;
        if (!c.valid)
            continue;
        std::tm utc{};
        // Converts in UTC, so the text does not depend on the zone set above.
        gmtime_r(&start, &utc);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &utc);
        EXPECT_STREQ(text, c.start) << c.stamp;
        EXPECT_EQ(day, c.day) << c.stamp;
    }
}

TEST(SolidListingReaderTest, TheBroadcastDayStartsAtFiveOnDaylightSavingDays)
{
    struct Case {
        const char* zone;
        const char* stamp;
        std::time_t day;
    };
    // The stamps are in UTC and sit on either side of 05:00 local time. On 31 March 03:00 UTC is
    // 05:00 in Berlin, already on summer time. Taking five elapsed hours off that instant would
    // give 23:00 on 30 March and so the wrong day; on the switching days the limit has to follow
    // the wall clock.
    const Case cases[] = {
        // Berlin springs forward on 31 March 2024 and falls back on 27 October.
        {"Europe/Berlin", "20240331030000 +0000", DayOf(2024, 3, 31)},
        {"Europe/Berlin", "20240331025900 +0000", DayOf(2024, 3, 30)},
        {"Europe/Berlin", "20240330040000 +0000", DayOf(2024, 3, 30)},
        {"Europe/Berlin", "20241027040000 +0000", DayOf(2024, 10, 27)},
        {"Europe/Berlin", "20241027035900 +0000", DayOf(2024, 10, 26)},
        // New York springs forward on 10 March 2024.
        {"America/New_York", "20240310090000 +0000", DayOf(2024, 3, 10)},
        {"America/New_York", "20240310085900 +0000", DayOf(2024, 3, 9)},
        {"America/New_York", "20240309095900 +0000", DayOf(2024, 3, 8)},
    };
    for (const Case& c : cases) {
        // Set anew for each row, because the table mixes zones.
        const ScopedZone zone(c.zone);
        std::time_t start = 0;
        std::time_t day = 0;
        ASSERT_TRUE(SolidListingReader::ParseSolidTime(c.stamp, 0, start, day)) << c.stamp;
        EXPECT_EQ(day, c.day) << c.zone << ' ' << c.stamp;
    }
}

TEST(SolidListingReaderTest, MakesVerifiedProgrammesAndAnnouncements)
{
    ListingWorld world;
    // The line with two leading tabs describes the programme before it and becomes its
    // announcement. A stamp with minute 99 drops its whole line, whether it is the start or the
    // stop. A valid stop that equals the start or precedes it keeps the programme but leaves the
    // end open. The results are expected by start time, so 23:58 precedes 23:59 although it was
    // written last, and the title loses its quotation marks, outer spaces and full stop.
    const Outcome outcome = ReadSolid(world, {"101\tПервый", Line("2000", "2100", "Кино"), "\t\tО фильме",
                                              Line("2100", "2200", " «Новости» ."), Line("2200", "2299", "Плохой конец"),
                                              Line("2399", "2359", "Плохое начало"), Line("2300", "2359", "Ночь"),
                                              Line("2359", "2359", "Без конца"), Line("2358", "2300", "Назад")});
    EXPECT_TRUE(outcome.read);
    // A stop after the start is the end; any other stop gives none.
    EXPECT_EQ(outcome.items,
              (Texts{"101 13.03 13.03 20:00-13.03 21:00 Кино", "101 13.03 13.03 21:00-13.03 22:00 Новости",
                     "101 13.03 13.03 23:00-13.03 23:59 Ночь", "101 13.03 13.03 23:58-- Назад",
                     "101 13.03 13.03 23:59-- Без конца"}));
    EXPECT_EQ(outcome.announcements, (Texts{"101 13.03 20:00 Кино: О фильме"}));
    // The log must quote both rejected stamps as the file has them, with the seconds that Line
    // added.
    EXPECT_NE(outcome.log.find("20240313239900"), std::string::npos) << outcome.log;
    EXPECT_NE(outcome.log.find("20240313229900"), std::string::npos) << outcome.log;
}

TEST(SolidListingReaderTest, TakesTheBlocksOfUsableChannels)
{
    struct Case {
        const char* channel;
        Texts items;
    };
    // A block needs a number followed by a tab. 70000 does not fit into 16 bits and must not be
    // cut down to another channel's number. Channel 106 moves start and end alike by ten minutes,
    // and the block of 103 comes out under channel 202 with one of its two programmes.
    const Case cases[] = {
        // The channel's name may be empty.
        {"101\t", {"101 13.03 13.03 20:00-13.03 21:00 Кино", "101 13.03 13.03 21:00-13.03 22:00 Новости"}},
        {"101", {}},
        {"\t101", {}},
        {"300\tНеизвестный", {}},
        {"70000\tСлишком большой", {}},
        {"105\tСнятый", {}},
        {"104\tНикакой", {}},
        {"106\tСо сдвигом", {"106 13.03 13.03 20:10-13.03 21:10 Кино", "106 13.03 13.03 21:10-13.03 22:10 Новости"}},
        {"107\tЗапрещённый", {}},
        {"103\tПроизводный", {"202 13.03 13.03 20:00-13.03 21:00 Кино c"}},
    };
    for (const Case& c : cases) {
        // A new world for each channel, so that programmes from one row cannot turn up in the
        // next.
        ListingWorld world;
        world.AddExpert(0x03);
        // The first and last day are zero here, and programmes of 13 March are still taken: a zero
        // period sets no limit.
        CKdLoaded loaded(kTestExpert, 0, 0, 0, 0, "solid.txt", {});
        const Outcome outcome =
            ReadSolid(world, {c.channel, Line("2000", "2100", "Кино"), "\t\tО фильме", Line("2100", "2200", "Новости")},
                      &loaded);
        EXPECT_EQ(outcome.items, c.items) << c.channel;
    }
}

TEST(SolidListingReaderTest, KeepsToTheWindowAndTheAnnouncedPeriod)
{
    ListingWorld world;
    // Announced: 12 to 14 March; the window ends on 6 May.
    CKdLoaded loaded(kTestExpert, DayOf(2024, 3, 12), DayOf(2024, 3, 14), 0, 0, "solid.txt", {});
    Texts lines{"101\tПервый"};
    // One day before the period, its first and last day, one day after it, and a day past both the
    // period and the window. Both ends of the period are inclusive, so the 12th and the 14th
    // remain.
    for (const char* date : {"20240311", "20240312", "20240314", "20240315", "20240507"})
        lines.push_back(std::string("\t") + date + "120000 +0300\t" + date + "130000 +0300\tНовости");
    // More than 36 hours in one block are fine here.
    const Outcome outcome = ReadSolid(world, lines, &loaded);
    EXPECT_EQ(outcome.items,
              (Texts{"101 12.03 12.03 12:00-12.03 13:00 Новости", "101 14.03 14.03 12:00-14.03 13:00 Новости"}));
    // One block with two accepted programmes is not enough to count the announced period as
    // covered.
    EXPECT_FALSE(loaded.IsPeriodCovered());
}

TEST(SolidListingReaderTest, TwoFullBlocksInsideThePeriodCoverIt)
{
    struct Case {
        int badLines; // per block, with an invalid stop stamp
        bool covered;
    };
    // Each block has ten lines. With ten or nine good ones the period counts as covered, with
    // eight it no longer does.
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        ListingWorld world;
        // The period is a whole week while every programme falls on 13 March, so coverage does not
        // ask for programmes on each day.
        CKdLoaded loaded(kTestExpert, DayOf(2024, 3, 11), DayOf(2024, 3, 17), 0, 0, "solid.txt", {});
        Texts lines;
        for (const char* channel : {"101\tПервый", "102\tВторой"}) {
            lines.push_back(channel);
            for (int i = 0; i < 10; ++i) {
                const std::string hour = std::to_string(10 + i);
                // The temporary strings behind c_str() live until the end of this full expression,
                // and Line copies them before that. The stop "9900" has hour 99 and makes the line
                // invalid.
                lines.push_back(Line((hour + "00").c_str(), i < c.badLines ? "9900" : (hour + "30").c_str(), "Новости"));
            }
            lines.push_back("");
        }
        const Outcome outcome = ReadSolid(world, lines, &loaded);
        EXPECT_TRUE(outcome.read);
        EXPECT_EQ(loaded.IsPeriodCovered(), c.covered) << c.badLines;
    }
}
