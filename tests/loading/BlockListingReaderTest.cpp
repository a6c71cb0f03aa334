// The block listing reader: headers, times, further starts and end times in
// titles, the choice of blocks and lines, and the blocks' completion.
#include "loading/BlockListingReader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "loading/CKdLoaded.h"
#include "tests/loading/ListingTestSupport.h"

namespace {

using namespace kd::test;
using Texts = std::vector<std::string>;

// First line of a listing the reader accepts. An empty line must follow it before the first block;
// the test of refused files covers both.
constexpr const char* kFormat = "KADRUM PROGRAM BLOCKS";

using Outcome = ListingWorld::Outcome;

// Reads a listing of the lines after the format line and the empty line.
Outcome ReadBlocks(ListingWorld& world, const Texts& lines, std::uint32_t expert = 0, CKdLoaded* loaded = nullptr)
{
    int complete = -1;
    const bool read = BlockListingReader(world.context).Read(world.WriteListing(kFormat, lines), loaded, expert, complete);
    return world.Collect(read, complete);
}

// One block's lines and the programmes they should give. An item such as "101 13.03 14.03 00:15--
// Ночь" reads as channel, broadcast day, date and time of the start, end time and title; "--"
// means that there is no end time. The day and the date differ for night programmes, which belong
// to the broadcast day before.
struct BlockCase {
    const char* what;
    Texts lines;
    Texts items;
};

// GoogleTest finds this by argument-dependent lookup and shows a failing case by its description
// instead of dumping the bytes of the struct.
void PrintTo(const BlockCase& c, std::ostream* out) { *out << c.what; }

class BlockLinesTest : public testing::TestWithParam<BlockCase> {};

} // namespace

TEST_P(BlockLinesTest, MakesTheProgrammesOfABlock)
{
    const BlockCase& c = GetParam();
    ListingWorld world;
    // The same header goes before the lines of each case, so the dates in the expected items all
    // count from 13.03.
    Texts lines{"13.03\t101\t+03:00\tПервый"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    const Outcome outcome = ReadBlocks(world, lines);
    EXPECT_TRUE(outcome.read);
    EXPECT_EQ(outcome.items, c.items);
}

// A time lower than the one before is either a step past midnight or a mistake. After 23:30, 00:15
// moves to 14.03; after 10:00, 09:30 is dropped. With 06:00, 08:00, 01:00, 09:00, keeping 01:00
// would push 09:00 to 14.03, so 01:00 goes and 09:00 stays on 13.03; with 06:00, 23:50, 00:30,
// 07:00 all four stay. An end time earlier than its start belongs to the next day: 23:00 until
// 01:10 ends on 14.03.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockLinesTest,
    testing::Values(
        BlockCase{"times past midnight keep the block's day",
                  {"\t23:30\tФильм", "\t00:15\tНочь", "\t01:00\tУтро"},
                  {"101 13.03 13.03 23:30-- Фильм", "101 13.03 14.03 00:15-- Ночь", "101 13.03 14.03 01:00-- Утро"}},
        BlockCase{"a start a little earlier is out of order",
                  {"\t10:00\tА", "\t09:30\tБ"},
                  {"101 13.03 13.03 10:00-- А"}},
        BlockCase{"a start late in the day after an early one is a listing error; an early start belongs to "
                  "the broadcast day before",
                  {"\t02:00\tА", "\t23:30\tБ"},
                  {"101 12.03 13.03 02:00-- А"}},
        BlockCase{"further starts in the title; only the last takes the end time",
                  {"\t09:00\t10:00, 11:00 Фильм (до 12:30)"},
                  {"101 13.03 13.03 09:00-- Фильм", "101 13.03 13.03 10:00-- Фильм",
                   "101 13.03 13.03 11:00-13.03 12:30 Фильм"}},
        BlockCase{"a range of two times gives the end time",
                  {"\t10:00\t10:00-11:30 Фильм"},
                  {"101 13.03 13.03 10:00-13.03 11:30 Фильм"}},
        BlockCase{"a further start after \"и\"",
                  {"\t20:00\t21:00 и 23:00 Новости"},
                  {"101 13.03 13.03 20:00-- Новости", "101 13.03 13.03 21:00-- Новости",
                   "101 13.03 13.03 23:00-- Новости"}},
        BlockCase{"an end time past midnight",
                  {"\t23:00\tКино (до 01:10). Повтор"},
                  {"101 13.03 13.03 23:00-14.03 01:10 Кино. Повтор"}},
        BlockCase{"a leading hyphen goes",
                  {"\t10:00\t- Новости"},
                  {"101 13.03 13.03 10:00-- Новости"}},
        BlockCase{"an impossible time drops its line only",
                  {"\t10:00\tА", "\t25:70\tБ", "\t1x:00\tВ", "\t11:00\tГ"},
                  {"101 13.03 13.03 10:00-- А", "101 13.03 13.03 11:00-- Г"}},
        BlockCase{"an end time at the start itself is none",
                  {"\t10:00\tФильм (до 10:00)"},
                  {"101 13.03 13.03 10:00-- Фильм"}},
        BlockCase{"24:00 is the end of the day",
                  {"\t23:00\tА (до 24:00)", "\t24:00\tБ (до 01:00)"},
                  {"101 13.03 13.03 23:00-14.03 00:00 А", "101 13.03 14.03 00:00-14.03 01:00 Б"}},
        BlockCase{"no other time of hour 24 is one",
                  {"\t23:00\tА (до 24:30)", "\t24:30\tБ"},
                  {"101 13.03 13.03 23:00-- А (до 24:30)"}},
        BlockCase{"a title time out of range stays text",
                  {"\t10:00\t25:10 Фильм (до 11:75)"},
                  {"101 13.03 13.03 10:00-- 25:10 Фильм (до 11:75)"}},
        BlockCase{"a line without its time field is ignored",
                  {"\t10:00 А", "10:00\tБ", "\t9:30\tВ", "\t11:00\tГ"},
                  {"101 13.03 13.03 11:00-- Г"}},
        BlockCase{"all four of a late evening are kept",
                  {"\t06:00\tА", "\t23:50\tБ", "\t00:30\tВ", "\t07:00\tГ"},
                  {"101 13.03 13.03 06:00-- А", "101 13.03 13.03 23:50-- Б", "101 13.03 14.03 00:30-- В",
                   "101 14.03 14.03 07:00-- Г"}},
        BlockCase{"a false midnight is repaired by dropping the start that caused it",
                  {"\t06:00\tА", "\t08:00\tБ", "\t01:00\tВ", "\t09:00\tГ"},
                  {"101 13.03 13.03 06:00-- А", "101 13.03 13.03 08:00-- Б", "101 13.03 13.03 09:00-- Г"}},
        BlockCase{"titles are tidied and normalised",
                  {"\t10:00\t«$ериал» «Улицы» .", "\t11:00\tОкончание трансляции"},
                  {"101 13.03 13.03 10:00-- \"сериал\" \"Улицы\"", "101 13.03 13.03 11:00-- "}},
        BlockCase{"a block in Ukrainian is not taken",
                  {"\t10:00\tНовини", "\t11:00\tПогода і спорт"},
                  {}}));

TEST(BlockListingReaderTest, DescriptionsMakeAnnouncements)
{
    ListingWorld world;
    // A line with two tabs describes the programme above it. Its text is trimmed, a blank one adds
    // nothing, and the rest are joined by a line break, so Кино gets two lines out of three. An
    // empty line ends the block before the next header.
    const Outcome outcome = ReadBlocks(world, {"13.03\t101\t+03:00\t", "\t20:00\tКино", "\t\t Первая строка",
                                               "\t\tвторая ", "\t\t", "\t21:00\tНовости", "", "14.03\t101\t+03:00\t",
                                               "\t20:00\tКонцерт", "\t\tО концерте"});
    // A programme with a description is not verified by itself; a block
    // with verified programmes makes all of them verified.
    EXPECT_EQ(outcome.items, (Texts{"101 13.03 13.03 20:00-- Кино", "101 13.03 13.03 21:00-- Новости",
                                    "101 14.03 14.03 20:00-- Концерт *"}));
    EXPECT_EQ(outcome.announcements,
              (Texts{"101 13.03 20:00 Кино: Первая строка\nвторая", "101 14.03 20:00 Концерт: О концерте"}));
}

TEST(BlockListingReaderTest, RelatedChannelsGetTheAnnouncedProgrammes)
{
    ListingWorld world;
    // Only Кино and Концерт have descriptions, so only they pass to the related channels: 102
    // keeps both of its programmes and hands Кино to 201, while 103 hands Концерт to 202 and
    // Погода is stored nowhere.
    const Outcome outcome = ReadBlocks(world, {"13.03\t102\t+03:00\tВторой", "\t20:00\tКино", "\t\tО фильме",
                                               "\t21:00\tНовости", "", "13.03\t103\t+03:00\tТретий",
                                               "\t20:00\tКонцерт", "\t\tО концерте", "\t21:00\tПогода"});
    // The derived channel itself takes nothing; its subscribed child takes
    // the announced programme.
    EXPECT_EQ(outcome.items, (Texts{"102 13.03 13.03 20:00-- Кино", "201 13.03 13.03 20:00-- Кино c",
                                    "202 13.03 13.03 20:00-- Концерт * c", "102 13.03 13.03 21:00-- Новости"}));
    EXPECT_EQ(outcome.announcements,
              (Texts{"102 13.03 20:00 Кино: О фильме", "201 13.03 20:00 Кино: О фильме c",
                     "202 13.03 20:00 Концерт: О концерте c"}));
    // One group key per insertion.
    const auto& topics = world.results.Topics();
    // The topics stand in the order of the items above: 0 and 3 are the two programmes of channel
    // 102 and share a key, 2 is that of channel 202.
    EXPECT_EQ(topics[0]->GetGroupKey(), topics[3]->GetGroupKey());
    EXPECT_NE(topics[0]->GetGroupKey(), topics[2]->GetGroupKey());
    // Channels 102, 201 and 202 received programmes; 103 received none and is not counted.
    EXPECT_EQ(world.results.GetListingCounter(), 3u);
}

TEST(BlockListingReaderTest, TakesOnlyTheBlocksOfUsableChannelsInsideTheWindow)
{
    struct Case {
        const char* header;
        bool taken;    // the block counts as one of the database's
        int complete;  // 0 when the database lacks the channel
        bool items;
    };
    // Three outcomes are told apart. An unknown channel gives false and 0; 70000, beyond a 16-bit
    // number, must not wrap round to some other channel. A header that cannot be parsed, with an
    // unknown zone or without the tab before the name, gives false but leaves completeness at 1. A
    // known channel that is not usable, or a day outside the window, gives true without items. The
    // window's last day is 06.05; 07.05 is already outside.
    const Case cases[] = {
        {"13.03\t101\t+03:00\tПервый", true, 1, true},
        {"13.03\t104\t+03:00\tНикакой", true, 1, false},
        {"13.03\t105\t+03:00\tСнятый", true, 1, false},
        {"13.03\t300\t+03:00\tНеизвестный", false, 0, false},
        {"13.03\t9999\t+03:00\tЗа таблицей", false, 0, false},
        {"13.03\t70000\t+03:00\tСлишком большой", false, 0, false},
        {"13.03\t-1\t+03:00\tОтрицательный", false, 0, false},
        {"01.01\t101\t+03:00\tДавно", true, 1, false},
        {"06.05\t101\t+03:00\tПоследний день окна", true, 1, true},
        {"07.05\t101\t+03:00\tПосле окна", true, 1, false},
        {"13.03\t101\tXYZ\tНеизвестный пояс", false, 1, false},
        {"13.03\t101\t+03:00", false, 1, false},
    };
    for (const Case& c : cases) {
        ListingWorld world;
        const Outcome outcome = ReadBlocks(world, {c.header, "\t10:00\tНовости"});
        EXPECT_EQ(outcome.read, c.taken) << c.header;
        EXPECT_EQ(outcome.complete, c.complete) << c.header;
        EXPECT_EQ(!outcome.items.empty(), c.items) << c.header;
    }
}

TEST(BlockListingReaderTest, ImpossibleDatesDropTheBlockAndAreLogged)
{
    // None of these can be read as a date whatever the year, so the result does not hang on the
    // clock; 29.02 is left to the test of the header's year. "5.3" fails for want of two-digit
    // numbers.
    for (const char* date : {"31.02", "30.02", "00.05", "13.13", "13.00", "32.01", "5.3", "ab.cd"}) {
        ListingWorld world;
        const Outcome outcome =
            ReadBlocks(world, {std::string(date) + "\t101\t+03:00\tПервый", "\t10:00\tНовости", "",
                               "14.03\t101\t+03:00\tПервый", "\t10:00\tСпорт"});
        // The second block survives, so an impossible date costs its own block and not the rest of
        // the file.
        EXPECT_EQ(outcome.items, (Texts{"101 14.03 14.03 10:00-- Спорт"})) << date;
        EXPECT_NE(outcome.log.find("недопустимая дата"), std::string::npos) << date;
        EXPECT_NE(outcome.log.find(date), std::string::npos) << date;
    }
}

TEST(BlockListingReaderTest, AnImpossibleTimeIsLogged)
{
    ListingWorld world;
    const Outcome outcome = ReadBlocks(world, {"13.03\t101\t+03:00\tПервый", "\t25:70\tНочь"});
    EXPECT_TRUE(outcome.items.empty());
    EXPECT_NE(outcome.log.find("недопустимое время \"\t25:70\tНочь\""), std::string::npos) << outcome.log;
}

// A block the listing rules drop goes with a line in the job's log and in
// the log of the expert whose file it was, when its log is on.
TEST(BlockListingReaderTest, ADroppedBlockIsLoggedWithItsChannelDayAndReason)
{
    ListingWorld world;
    world.AddExpert(0x03);
    CKdLoaded loaded(kTestExpert, 0, 0, 0, 0, "blocks.txt", {});
    // The letter U+0406 is Ukrainian and stands here in a Roman numeral within a Russian title.
    // One such letter is enough to drop the whole block of 13.03, while the next block is kept.
    const Outcome outcome = ReadBlocks(world,
                                       {"13.03\t101\t+03:00\tПервый", "\t10:00\tГенрих \u0406V", "",
                                        "14.03\t101\t+03:00\tПервый", "\t10:00\tСпорт"},
                                       kTestExpert, &loaded);
    EXPECT_EQ(outcome.items, (Texts{"101 14.03 14.03 10:00-- Спорт"}));
    // The header gives no year; the note shows the one worked out for the block, and quotes the
    // title that caused the drop.
    const std::string note = "Блок пропущен: канал 101, 13.03.2024 — украинская буква в \"Генрих \u0406V\".";
    EXPECT_NE(outcome.log.find(note), std::string::npos) << outcome.log;
    const std::string expertLog = U(ReadText(world.folder.Path() / "test.log"));
    EXPECT_NE(expertLog.find(note), std::string::npos) << expertLog;
}

TEST(BlockListingReaderTest, TheHeadersYearIsTheOneNearestToNow)
{
    struct Case {
        std::time_t today;
        const char* date;
        std::time_t day; // 0: impossible
    };
    // A date more than 181 days ahead is taken as last year's: from 13.03.2024, 11.09 is 182 days
    // ahead and becomes 2023. On 20.12.2023, 29.02 is 71 days ahead and falls in the leap year
    // 2024. On 15.06.2023 the next 29.02 is 259 days ahead, which leaves 2023, where the day does
    // not exist.
    const Case cases[] = {
        {DayOf(2024, 1, 2), "31.12", DayOf(2023, 12, 31)},
        {DayOf(2023, 12, 30), "02.01", DayOf(2024, 1, 2)},
        {DayOf(2024, 3, 13), "13.03", DayOf(2024, 3, 13)},
        {DayOf(2024, 3, 13), "10.09", DayOf(2024, 9, 10)},  // 181 days ahead is still this year
        {DayOf(2024, 3, 13), "11.09", DayOf(2023, 9, 11)},
        {DayOf(2023, 12, 20), "29.02", DayOf(2024, 2, 29)},
        {DayOf(2023, 6, 15), "29.02", 0},
    };
    for (const Case& c : cases) {
        const ScopedZone zone("Europe/Moscow");
        const FixedClock clock(At(c.today, 12, 0));
        BlockListingReader::Header header;
        const auto result = BlockListingReader::ParseBlockHeader(std::string(c.date) + "\t7\tMSK\t", header);
        if (c.day == 0) {
            EXPECT_EQ(result, BlockListingReader::HeaderResult::ImpossibleDate) << c.date;
            continue;
        }
        ASSERT_EQ(result, BlockListingReader::HeaderResult::Parsed) << c.date;
        EXPECT_EQ(header.day, c.day) << c.date;
        EXPECT_EQ(header.channel, 7);
        EXPECT_EQ(header.zoneRow, 6);
        // The tab after the zone is needed, but the name behind it may be empty.
        EXPECT_EQ(header.name, "");
    }
}

TEST(BlockListingReaderTest, ZoneRowsSupplyTheirDaylightSavingTime)
{
    // The MSK row keeps its summer time; the computer here does not.
    ListingWorld world(DayOf(2010, 4, 14), "Etc/GMT-3");
    // Etc/GMT-3 is three hours ahead of UTC all year, its sign being reversed. MSK in April 2010
    // is UTC+4, so 12:00 there is 08:00 UTC and 11:00 here; the block with +04:00 must give the
    // same hour.
    const Outcome outcome = ReadBlocks(world, {"14.04\t101\tMSK\tПервый", "\t12:00\tНовости", "",
                                               "15.04\t101\t+04:00\tПервый", "\t12:00\tСпорт"});
    EXPECT_EQ(outcome.items, (Texts{"101 14.04 14.04 11:00-- Новости", "101 15.04 15.04 11:00-- Спорт"}));
}

TEST(BlockListingReaderTest, EndTimesAreReadInTheZoneOfTheHeader)
{
    // On 13 March the EST row keeps its standard time (UTC-5), as does the
    // EET row (UTC+2); items are shown in Moscow time.
    struct Case {
        const char* header;
        const char* line;
        const char* item;
    };
    // EST 10:00 is 15:00 UTC and 18:00 in Moscow, so "до 11:00" means 19:00; read as Moscow time
    // it would lie before the start. EET 02:00 on 14.03 is 03:00 in Moscow, and "до 01:00" is
    // earlier than the start, so it becomes 01:00 of 15.03, shown as 02:00.
    const Case cases[] = {
        {"13.03\t101\tMSK\t", "\t10:00\tФильм (до 12:00)", "101 13.03 13.03 10:00-13.03 12:00 Фильм"},
        {"13.03\t101\tEST\t", "\t10:00\tФильм (до 11:00)", "101 13.03 13.03 18:00-13.03 19:00 Фильм"},
        {"13.03\t101\tEST\t", "\t10:00\t10:00-11:30 Фильм", "101 13.03 13.03 18:00-13.03 19:30 Фильм"},
        {"13.03\t101\tEST\t", "\t09:00\t09:30, 10:00 Фильм (до 11:00)", "101 13.03 13.03 18:00-13.03 19:00 Фильм"},
        {"14.03\t101\tEET\t", "\t02:00\tФильм (до 01:00)", "101 13.03 14.03 03:00-15.03 02:00 Фильм"},
        {"14.03\t101\tEET\t", "\t02:00\tФильм (до 04:00)", "101 13.03 14.03 03:00-14.03 05:00 Фильм"},
    };
    for (const Case& c : cases) {
        ListingWorld world;
        const Outcome outcome = ReadBlocks(world, {c.header, c.line});
        // Calling back() on an empty vector is undefined, so the test must stop here.
        ASSERT_FALSE(outcome.items.empty()) << c.header << c.line;
        EXPECT_EQ(outcome.items.back(), c.item) << c.header << c.line;
    }
}

TEST(BlockListingReaderTest, FollowsTheExpertsSettingsAndTheChannelsConditions)
{
    struct Case {
        std::uint16_t autoLoad;
        const char* header;
        Texts items;
    };
    // With bit 0x01 set the block is taken whole. With 0x02 alone only Кино comes, because it has
    // a description, and it stays unverified ("*") as no verified programme is beside it. With 0
    // nothing is taken. Channel 106 shifts its programmes ten minutes later, 20:00 to 20:10, and
    // 107 gives none even under 0x03.
    const Case cases[] = {
        {0x03, "13.03\t101\t+03:00\t", {"101 13.03 13.03 20:00-- Кино", "101 13.03 13.03 21:00-- Новости"}},
        {0x02, "13.03\t101\t+03:00\t", {"101 13.03 13.03 20:00-- Кино *"}},
        {0x01, "13.03\t101\t+03:00\t", {"101 13.03 13.03 20:00-- Кино", "101 13.03 13.03 21:00-- Новости"}},
        {0x00, "13.03\t101\t+03:00\t", {}},
        {0x03, "13.03\t106\t+03:00\t", {"106 13.03 13.03 20:10-- Кино", "106 13.03 13.03 21:10-- Новости"}},
        {0x03, "13.03\t107\t+03:00\t", {}},
    };
    for (const Case& c : cases) {
        ListingWorld world;
        world.AddExpert(c.autoLoad);
        const Outcome outcome =
            ReadBlocks(world, {c.header, "\t20:00\tКино", "\t\tО фильме", "\t21:00\tНовости"}, kTestExpert);
        EXPECT_EQ(outcome.items, c.items) << c.autoLoad << ' ' << c.header;
        for (const auto& topic : world.results.Topics())
            EXPECT_EQ(topic->GetSource(), kTestExpert);
    }
}

TEST(BlockListingReaderTest, NotesChannelsTheExpertDoesNotList)
{
    ListingWorld world;
    world.AddExpert(0x03);
    std::vector<std::pair<std::string, std::uint16_t>> notes;
    world.context.unknownChannel = [&](const CKdExpert&, const std::string& name, std::uint16_t id, std::FILE* log) {
        EXPECT_EQ(log, nullptr);
        notes.emplace_back(U(name), id);
    };
    // Blocks without programmes are enough, as the header alone brings the note. Channel 101 is in
    // the database and 300 is not, yet both are noted; 0 is passed over.
    ReadBlocks(world, {"13.03\t101\t+03:00\tПервый", "", "13.03\t300\t+03:00\tДругой", "", "13.03\t0\t+03:00\tНоль"},
               kTestExpert);
    EXPECT_EQ(notes, (std::vector<std::pair<std::string, std::uint16_t>>{{"Первый", 101}, {"Другой", 300}}));
}

TEST(BlockListingReaderTest, AFileMostlyInsideItsAnnouncedPeriodCoversIt)
{
    struct Case {
        int inside;
        int outside;
        bool covered;
    };
    // The announced period is 11 to 17 March. Four blocks inside and one outside, 80%, are too
    // few; six and one, about 86%, are enough. A listing without blocks covers nothing.
    for (const Case c : {Case{4, 0, true}, Case{4, 1, false}, Case{6, 1, true}, Case{0, 0, false}}) {
        ListingWorld world;
        CKdLoaded loaded(kTestExpert, DayOf(2024, 3, 11), DayOf(2024, 3, 17), 0, 0, "listing.txt", {});
        Texts lines;
        for (int i = 0; i < c.inside + c.outside; ++i) {
            // The counter runs on through the outside blocks, so with 6 inside and 1 outside the
            // days are 11 to 16 and then 24, past the period. More than 7 inside would leave the
            // period.
            const int day = i < c.inside ? 11 + i : 18 + i;
            lines.push_back(std::to_string(day) + ".03\t101\t+03:00\tПервый");
            lines.push_back("\t10:00\tНовости");
            lines.push_back("");
        }
        ReadBlocks(world, lines, 0, &loaded);
        EXPECT_EQ(loaded.IsPeriodCovered(), c.covered) << c.inside << ' ' << c.outside;
    }
}

TEST(BlockListingReaderTest, RefusesOtherFilesAndStopsWhenCancelled)
{
    ListingWorld world;
    BlockListingReader reader(world.context);
    int complete = -1;
    // Refused in turn: another format line, a second line that is not empty, nothing after the
    // format line, and a missing file. None of them may leave items behind.
    EXPECT_FALSE(reader.Read(world.Write("a.txt", {"KADRUM PROGRAM SOLID", "", "101\tПервый"}), nullptr, 0, complete));
    EXPECT_FALSE(reader.Read(world.Write("b.txt", {kFormat, "x", "13.03\t101\t+03:00\t", "\t10:00\tА"}), nullptr, 0,
                             complete));
    EXPECT_FALSE(reader.Read(world.Write("c.txt", {kFormat}), nullptr, 0, complete));
    EXPECT_FALSE(reader.Read(world.folder.Path() / "missing.txt", nullptr, 0, complete));
    EXPECT_TRUE(world.Items().empty());

    // Lines may end with CR LF.
    EXPECT_TRUE(reader.Read(world.Write("d.txt", {kFormat, "", "13.03\t101\t+03:00\t", "\t10:00\tА"}, "\r\n"), nullptr,
                            0, complete));
    EXPECT_EQ(world.Items(), (Texts{"101 13.03 13.03 10:00-- А"}));

    std::atomic<bool> cancel{true};
    // Set after the reader was made, so the reader must look at this same context and not at a
    // copy of it.
    world.context.cancel = &cancel;
    // The file is well formed and channel 102 is usable, so only the flag can refuse it.
    EXPECT_FALSE(reader.Read(world.Write("e.txt", {kFormat, "", "13.03\t102\t+03:00\t", "\t10:00\tБ"}), nullptr, 0,
                             complete));
    // Still the item of d.txt alone; one world serves all these files, so items add up over the
    // calls.
    EXPECT_EQ(world.Items().size(), 1u);
}
