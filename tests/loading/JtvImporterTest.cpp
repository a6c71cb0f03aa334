// The JTV import: pairs made by a small generator, channels named by a fake
// recognition, and damaged pairs.
#include "loading/JtvImporter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "loading/ChannelRecogniser.h"
#include "loading/CKdLoaded.h"
#include "tests/loading/JtvPairFixture.h"
#include "tests/loading/ListingTestSupport.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace kd::test;
using Texts = std::vector<std::string>;

// Stands in for the recognition module with an exact lookup of upper-case names, and notes what
// the importer asked so that tests can check the call itself.
class FakeRecogniser : public ChannelRecogniser {
public:
    std::uint16_t ParseChannel(const std::string& name, std::FILE*,
                               const std::vector<std::uint16_t>& channels) const override
    {
        asked.push_back(U(name));
        // Holds the channels of the latest call alone, while the names add up in asked.
        expertChannels = channels;
        const auto found = ids.find(U(name));
        // 0 means that no channel was recognised.
        return found == ids.end() ? 0 : found->second;
    }

    std::map<std::string, std::uint16_t> ids{{"ПЕРВЫЙ", kFirst},   {"ПРОИЗВОДНЫЙ", kDerived},
                                             {"НИКАКОЙ", kIgnored}, {"СНЯТЫЙ", kUnavailable},
                                             {"ЗАПРЕТ", kBlocked},  {"ЧУЖОЙ", kKernelOnly}};
    // Mutable because ParseChannel is const in the interface and still has to note its calls.
    mutable Texts asked;
    mutable std::vector<std::uint16_t> expertChannels;
};

struct Outcome {
    // The importer's results in these tests are 0 and 1, so -1 shows that no result was stored.
    int result = -1;
    Texts items;
    Texts announcements;
    std::string expertLog;
};

// Writes the pair to disk, imports it and gathers what the world holds afterwards. The channel
// name is passed in separately, so "chan" in the file names plays no part in finding the channel.
// A null recogniser stands for a missing module, and a null loaded for a listing without an
// expert.
Outcome Import(ListingWorld& world, const JtvPair& pair, const std::string& channel,
               const ChannelRecogniser* recogniser, const CKdLoaded* loaded = nullptr)
{
    JtvImporter importer(world.context, recogniser);
    Outcome outcome;
    outcome.result = importer.Import(world.folder.Write("chan.ndx", pair.index),
                                     world.folder.Write("chan.pdt", pair.data), loaded, W(channel));
    outcome.items = world.Items();
    outcome.announcements = world.Announcements();
    outcome.expertLog = U(ReadText(world.folder.Path() / "test.log"));
    return outcome;
}

// Each record tries one rule: a start before the morning, quotes around a title with a
// description, a bracket that is not closed, and a description without a title. The "\\n" is a
// backslash and an "n" in the data, which the import turns into a real line feed.
const std::vector<Record> kEvening = {
    {2024, 3, 13, 3, 0, "Ночной эфир"},
    {2024, 3, 13, 20, 0, "«Кино» [Фильм о любви.\\nВ ролях: все ]"},
    {2024, 3, 13, 22, 0, "Новости [без конца"},
    {2024, 3, 13, 23, 0, "[только описание]"},
};

} // namespace

TEST(JtvImporterTest, ReadsTitlesDescriptionsAndBroadcastDays)
{
    // Without a zone the listing's times are the computer's own local times.
    ListingWorld world(DayOf(2024, 3, 13), "Europe/Moscow");
    const FakeRecogniser recogniser;
    const Outcome outcome = Import(world, JtvPair(kEvening), "ПЕРВЫЙ", &recogniser);
    EXPECT_EQ(outcome.result, 1);
    // 03:00 on 13.03 still belongs to the broadcast day 12.03, so the two dates differ. The
    // unclosed bracket stays in the title and yields no announcement; a lone description leaves
    // the title empty.
    EXPECT_EQ(outcome.items, (Texts{"101 12.03 13.03 03:00-- Ночной эфир", "101 13.03 13.03 20:00-- Кино",
                                    "101 13.03 13.03 22:00-- Новости [без конца", "101 13.03 13.03 23:00-- "}));
    EXPECT_EQ(outcome.announcements, (Texts{"101 13.03 20:00 Кино: Фильм о любви.\nВ ролях: все",
                                            "101 13.03 23:00 : только описание"}));
    // Without an expert the recognition gets no expert channels.
    EXPECT_EQ(recogniser.asked, (Texts{"ПЕРВЫЙ"}));
    EXPECT_TRUE(recogniser.expertChannels.empty());
}

TEST(JtvImporterTest, TakesTheSiteDescriptionsZoneAndLogs)
{
    // The zone is the one in the site's description, and the item shows the start after
    // conversion: 20:00 at +02:00 is 21:00 in Moscow, and 20:00 UTC is 23:00. An empty or
    // unreadable zone is logged but does not stop the import, and the time stays 20:00.
    struct Case {
        const char* zone;
        const char* item;
        const char* logged;
    };
    const Case cases[] = {
        {"+02:00", "101 13.03 13.03 21:00-- Кино", "Начинаем распознавать файл."},
        {"MSK", "101 13.03 13.03 20:00-- Кино", "Выход: Загрузка завершена успешно."},
        {"", "101 13.03 13.03 20:00-- Кино", "Предупреждение: Невозмозжно определить часовой пояс."},
        {"Moscow", "101 13.03 13.03 20:00-- Кино", "Ошибка: Невозмозжно распознать часовой пояс."},
        {"UTC", "101 13.03 13.03 23:00-- Кино", "Выход: Загрузка завершена успешно."},
    };
    for (const Case& c : cases) {
        ListingWorld world;
        // The channels given here must reach the recogniser unchanged, which the last check of the
        // loop compares.
        world.AddExpert(0x03, c.zone, {kFirst, kParent});
        CKdLoaded loaded(kTestExpert, 0, 0, 0, 0, "chan.ndx", {});
        const FakeRecogniser recogniser;
        const Outcome outcome = Import(world, JtvPair({{2024, 3, 13, 20, 0, "Кино"}}), "ПЕРВЫЙ", &recogniser, &loaded);
        EXPECT_EQ(outcome.result, 1);
        EXPECT_EQ(outcome.items, Texts{c.item}) << c.zone;
        EXPECT_NE(outcome.expertLog.find(c.logged), std::string::npos) << c.zone << '\n' << outcome.expertLog;
        EXPECT_EQ(recogniser.expertChannels, (std::vector<std::uint16_t>{kFirst, kParent}));
    }
}

TEST(JtvImporterTest, ChannelsThatCannotOrNeedNotBeRead)
{
    struct Case {
        const char* channel;
        // 0 means that the channel was not found, 1 that it was found and its programme
        // deliberately left unread. "ЧУЖОЙ" gets an id from the recogniser and still counts as not
        // found.
        int result;
        const char* logged;
    };
    const Case cases[] = {
        {"НЕИЗВЕСТНЫЙ", 0, "Не найден канал НЕИЗВЕСТНЫЙ"},
        {"ЧУЖОЙ", 0, "Не найден канал ЧУЖОЙ"},
        {"НИКАКОЙ", 1, "Программа канала НИКАКОЙ не нуждается в анализе."},
        {"СНЯТЫЙ", 1, "Выход: Загрузка отложена."},
        {"ЗАПРЕТ", 1, "Программа канала ЗАПРЕТ не нуждается в анализе."},
    };
    for (const Case& c : cases) {
        ListingWorld world;
        world.AddExpert(0x03);
        CKdLoaded loaded(kTestExpert, 0, 0, 0, 0, "chan.ndx", {});
        const FakeRecogniser recogniser;
        const Outcome outcome = Import(world, JtvPair(kEvening), c.channel, &recogniser, &loaded);
        EXPECT_EQ(outcome.result, c.result) << c.channel;
        EXPECT_TRUE(outcome.items.empty()) << c.channel;
        EXPECT_NE(outcome.expertLog.find(c.logged), std::string::npos) << c.channel << '\n' << outcome.expertLog;
    }
    ListingWorld world;
    world.AddExpert(0x03);
    CKdLoaded loaded(kTestExpert, 0, 0, 0, 0, "chan.ndx", {});
    // Without a recogniser even a name that is otherwise known cannot be resolved, so the import
    // fails and says why in the log.
    const Outcome outcome = Import(world, JtvPair(kEvening), "ПЕРВЫЙ", nullptr, &loaded);
    EXPECT_EQ(outcome.result, 0);
    EXPECT_NE(outcome.expertLog.find("Отсутствует модуль распознавания JTV"), std::string::npos);
}

TEST(JtvImporterTest, AChannelOnlyDerivedTakesTheDescribedRecordsForItsChild)
{
    ListingWorld world(DayOf(2024, 3, 13), "America/New_York");
    const FakeRecogniser recogniser;
    const Outcome outcome = Import(world, JtvPair(kEvening), "ПРОИЗВОДНЫЙ", &recogniser);
    EXPECT_EQ(outcome.result, 1);
    // Of the four records just the two with a complete description are taken, and they appear
    // under 202, not under the channel that was named. 03:00 and 22:00 have no description and
    // give nothing.
    EXPECT_EQ(outcome.items, (Texts{"202 13.03 13.03 20:00-- Кино c", "202 13.03 13.03 23:00--  c"}));
}

TEST(JtvImporterTest, ADamagedPairImportsNothing)
{
    const JtvPair good(kEvening);
    struct Case {
        const char* what;
        std::string index;
        std::string data;
    };
    // The offsets below follow the index layout: a 2-byte count, then 12-byte records with the
    // file time in bytes 2 to 9 and the text's offset in bytes 10 and 11, low byte first.
    std::string countTooLarge = good.index;
    // The index holds four records, so a fifth would be read past its end.
    countTooLarge[0] = 5;
    std::string offsetBeyond = good.index;
    // The low offset byte of the fourth record, which now points past the end of the short data.
    offsetBeyond[2 + 3 * 12 + 10] = '\xFF';
    std::string lengthBeyond = good.data;
    // One byte less makes the last text run past the end, while its stored length stays as it was.
    lengthBeyond.resize(lengthBeyond.size() - 1);
    std::string hugeTime = good.index;
    // The highest byte of the second record's file time; 0x80 sets the top bit of the 64-bit
    // value.
    hugeTime[2 + 12 + 9] = '\x80';
    std::string ancientTime = good.index;
    // A file time of zero is the year 1601. The first record is still sound, yet nothing of it may
    // be imported: one bad record rejects the whole pair.
    for (int i = 0; i < 8; ++i)
        ancientTime[2 + 12 + 2 + i] = 0;
    const Case cases[] = {
        {"a record count beyond the index", countTooLarge, good.data},
        {"an offset beyond the data", offsetBeyond, good.data},
        {"a text beyond the data", good.index, lengthBeyond},
        {"a file time no date can be made of", hugeTime, good.data},
        {"a date before 1970", ancientTime, good.data},
        {"an index without its count", std::string(1, '\0'), good.data},
    };
    for (const Case& c : cases) {
        ListingWorld world;
        JtvPair pair({});
        pair.index = c.index;
        pair.data = c.data;
        const FakeRecogniser recogniser;
        const Outcome outcome = Import(world, pair, "ПЕРВЫЙ", &recogniser);
        EXPECT_EQ(outcome.result, 0) << c.what;
        EXPECT_TRUE(outcome.items.empty()) << c.what;
        // There is no expert here, so the message is looked for in the world's own log and not in
        // the expert's.
        EXPECT_NE(world.log.Text().find("Ошибка: Файлы JTV канала ПЕРВЫЙ повреждены."), std::string::npos) << c.what;
    }
}

TEST(JtvImporterTest, CancellingKeepsWhatWasReadAndFails)
{
    ListingWorld world;
    // The flag is set before the import starts, so it stops before a record is stored: no items,
    // and the result is 0 although the pair is sound.
    std::atomic<bool> cancel{true};
    world.context.cancel = &cancel;
    const FakeRecogniser recogniser;
    const Outcome outcome = Import(world, JtvPair(kEvening), "ПЕРВЫЙ", &recogniser);
    EXPECT_EQ(outcome.result, 0);
    EXPECT_TRUE(outcome.items.empty());
}

TEST(JtvImporterTest, PreparesTheChannelNameForTheRecognition)
{
    // A dot becomes a plus, a comma a slash and an underscore a space, after which runs of spaces
    // shrink to one: "А _ _ Б" has five blanks in the middle once replaced and ends as "А Б".
    const std::pair<const char*, const char*> cases[] = {
        {"ПЕРВЫЙ.КАНАЛ", "ПЕРВЫЙ+КАНАЛ"},
        {"НТВ_ПЛЮС,СПОРТ", "НТВ ПЛЮС/СПОРТ"},
        {"РЕН__ТВ", "РЕН ТВ"},
        {"А _ _ Б", "А Б"},
        {"", ""},
    };
    for (const auto& [name, prepared] : cases)
        EXPECT_EQ(U(JtvImporter::PrepareChannelName(W(name))), prepared) << name;
}
