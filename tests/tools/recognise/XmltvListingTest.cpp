// Small hand-made XMLTV files of the shapes real files come in, through the
// recognition to the programme items kadrum-recognise prints and through
// its --merge-into: a day refused for a letter, channels of names not
// wanted, two feeds of one channel, ids that are no names, repeated
// declarations, and titles.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/DatabaseFile.h"
#include "loading/ListingResults.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDates.h"
#include "tests/support/TestText.h"
#include "tools/recognise/ListingFileImport.h"
#include "tools/recognise/ListingFileRecognition.h"
#include "tools/recognise/ProgrammeTsv.h"

namespace {

using namespace kd::test;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A programme of March 2024 in Moscow time: day, "hhmm" start and stop
// (none when empty), the title and further children.
std::string Programme(const std::string& channel, int day, const std::string& start, const std::string& stop,
                      const std::string& title, const std::string& more = {})
{
    // The day is not padded, so it must have two digits: 13 gives 20240313, while 5 would give the
    // unusable 2024035. Start and stop share the date, so a programme past midnight cannot be
    // written with this helper.
    const std::string date = "202403" + std::to_string(day);
    return "<programme start=\"" + date + start + "00 +0300\"" +
           (stop.empty() ? "" : " stop=\"" + date + stop + "00 +0300\"") + " channel=\"" + channel +
           "\"><title lang=\"ru\">" + title + "</title>" + more + "</programme>\n";
}

// Keeps the names in the order given, as a channel may have several. Neither names nor titles are
// escaped here, so they must not contain & or <.
std::string Channel(const std::string& id, const std::vector<std::string>& names)
{
    std::string text = "<channel id=\"" + id + "\">";
    for (const std::string& name : names)
        text += "<display-name>" + name + "</display-name>";
    return text + "</channel>\n";
}

std::string Tv(const std::string& content)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv generator-info-name=\"test\">\n" + content + "</tv>\n";
}

// A programme item as kadrum-recognise prints it, without a description:
// channel, "DD hh:mm" start and end of March 2024, title, broadcast day.
std::string Item(int channel, const std::string& start, const std::string& end, const std::string& title,
                 int day)
{
    // An empty time stays empty instead of becoming "2024-03-", so an item without an end has an
    // empty column. "12 20:00" becomes "2024-03-12 20:00".
    const auto moment = [](const std::string& text) { return text.empty() ? text : "2024-03-" + text; };
    return std::to_string(channel) + "\t" + moment(start) + "\t" + moment(end) + "\t" + title + "\t\t2024-03-" +
           std::to_string(day) + "\t\t";
}

// Channel, start and title of an item line, what a merge keeps of it.
std::string Stored(const std::string& item)
{
    // Each variable is the position of the tab that closes the column it is named after. In "1,
    // 2024-03-12 20:00, 2024-03-12 21:00, Вечер" with tabs for the commas these are 1, 18, 35 and
    // the one after the title; the result joins the part before 18 with the title. An empty end
    // only puts two tabs side by side and changes nothing.
    const std::size_t channel = item.find('\t');
    const std::size_t start = item.find('\t', channel + 1);
    const std::size_t end = item.find('\t', start + 1);
    const std::size_t title = item.find('\t', end + 1);
    return item.substr(0, start) + "\t" + item.substr(end + 1, title - end - 1);
}

// A program folder with the recognition module, an alias file and a kernel
// of Первый канал (1), Россия 1 (2), НТВ (4, not available, so not wanted)
// and a channel titled 78; the clock on 13 March 2024.
struct XmltvWorld {
    // Declared first, so zone and clock are in force before the constructor writes the folder and
    // until it is gone.
    ScopedZone zone{"Europe/Moscow"};
    FixedClock clock{At(DayOf(2024, 3, 13), 12, 0)};
    TempFolder home;
    TempFolder work;

    explicit XmltvWorld(const std::string& aliases)
    {
        fs::create_directories(home.Path() / "Sites");
        fs::create_directories(home.Path() / "Databases");
        // Writing the alias file also brings the Libs folder into being, which nothing else here
        // does, and the module is copied next to it. The alias file is written even when a case
        // has no aliases, and then it is empty.
        fs::copy_file(LOADER_MODULE, home.Write("Libs/loader_channels.txt", aliases).parent_path() / "loader.dll");
        CKdKernel kernel;
        // Each channel has its part in the cases: 4 exists but is not available, so its programmes
        // are known and yet not wanted, and 78 has a number for its title, which a numeric id in a
        // file could be mistaken for.
        const struct {
            std::uint16_t id;
            const char* title;
            std::uint32_t available;
        } channels[] = {{1, "Первый канал", 1}, {2, "Россия 1", 1}, {4, "НТВ", 0}, {78, "78", 1}};
        for (const auto& channel : channels)
            kernel.GetChannels().push_back(
                std::make_unique<CKdChannel>(channel.id, 1, W(channel.title), std::vector<std::uint16_t>{}, 0,
                                             channel.available));
        EXPECT_TRUE(kernel.WriteFile(home.Path() / CKdKernel::kFileName));
    }

    struct Recognised {
        Lines items;
        Lines log;
        Lines unknown; // UTF-8
    };

    // Runs the recognition alone, with kernel, base and results made anew on each call, and
    // touches no database. The log and the unknown names are returned beside the items, since some
    // cases can be told apart only by them.
    Recognised Recognise(const fs::path& file) const
    {
        const std::unique_ptr<CKdKernel> kernel = LoadProgramKernel(home.Path());
        const std::unique_ptr<CKdBase> base = MakeBaseOfAllChannels(*kernel);
        ListingResults results;
        const ListingFileRecognition outcome = RecogniseListingFiles(home.Path(), {file}, *base, *kernel, results,
                                                                     work.Path());
        return {ProgrammeTsvLines(results), outcome.logLines, Us(outcome.unknownChannels)};
    }

    // The programmes of a new database the file was merged into, as Stored.
    Lines Merge(const fs::path& file) const
    {
        const fs::path database = home.Path() / "Databases" / "Merged.kdm";
        // The import adds to a database that is already there, so an old file has to go first, or
        // its programmes would appear in the result.
        fs::remove(database);
        const std::unique_ptr<CKdKernel> kernel = LoadProgramKernel(home.Path());
        const ListingFileImport import = ImportListingFiles(home.Path(), {file}, database, *kernel, work.Path());
        EXPECT_EQ(import.error, "");
        Lines lines;
        // When nothing in the listing could be taken there may be no database at all. For the test
        // that is the same as one without programmes.
        if (!fs::exists(database))
            return lines;
        DatabaseFile::Times times;
        const std::unique_ptr<CKdBase> base = DatabaseFile(kernel.get()).Load(database, times);
        for (const auto& topic : base->Topics()) {
            std::tm local{};
            const std::time_t start = topic->GetStart();
            localtime_r(&start, &local);
            char when[32];
            std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &local);
            // Must have the very form that Stored cuts out of an item line, as the test compares
            // the two directly.
            lines.push_back(std::to_string(topic->GetChannel()) + "\t" + when + "\t" + U(topic->GetTitle()));
        }
        return lines;
    }
};

// Wants a whole line, not a part of one. Other lines in the log do no harm, so the cases list only
// the messages they are about.
bool HasLine(const Lines& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Each case goes two ways, through the recognition to item lines and through the import to a new
// database, and both must give the same programmes. The cases cover how a channel is chosen, what
// is left out and how titles are tidied.
TEST(XmltvListingTest, ChannelsAndDaysOfRealFileShapes)
{
    const struct Case {
        const char* name;
        // Lines of a channel number, a tab and a name. "2, Russia One" lets that name beat the
        // kernel title Россия 1, although the feed with the title stands first in the file. With
        // the prefix xmltv: the alias names an id instead: "xmltv:78" leads to channel 1, whereas
        // without it the id 78 does not reach the channel titled 78.
        std::string aliases;
        // Where a channel is declared twice under one id, the names of both count: "Channel C"
        // matches nothing, but the second declaration brings Первый канал. Where two ids claim the
        // same channel, only one of them supplies its programmes, and the two are not mixed.
        std::string xmltv;
        // The full list, in order. In the first case the whole broadcast day of the 13th is gone,
        // with the faultless Новости and also Ночь at 04:30 on the 14th, because the early morning
        // still belongs to the day before. In the last one, country and year are added only where
        // missing: a title with both stays, one with neither gets "(СССР, 1972)", and one with
        // "(1974)" gets just "(СССР)".
        Lines items;
        Lines log;          // lines the log must hold
        // Compared in full, so a case that leaves it out demands that no channel is unknown. That
        // holds for НТВ too: it is known but not wanted, which the log says and this list does
        // not.
        Lines unknown = {}; // channel names reported as unknown
    } cases[] = {
        {"a letter of another language drops only its day, and says so",
         "",
         Tv(Channel("one", {"Первый канал"}) + Programme("one", 12, "2000", "2100", "Вечер") +
            Programme("one", 13, "2000", "2100", "Генрих \u0406V") + Programme("one", 13, "2100", "2200", "Новости") +
            Programme("one", 14, "0430", "", "Ночь") + Programme("one", 14, "2000", "", "Кино")),
         {Item(1, "12 20:00", "12 21:00", "Вечер", 12), Item(1, "14 20:00", "", "Кино", 14)},
         {"Блок пропущен: канал 1, 13.03.2024 — украинская буква в \"Генрих ІV\"."}},
        {"a name known but not wanted decides: no weaker name or id is tried",
         "",
         Tv(Channel("78", {"НТВ", "Первый канал"}) + Programme("78", 13, "2000", "", "Чужое")),
         {},
         {"Программа канала НТВ не нуждается в анализе."}},
        {"two feeds of one name: the first in the file gives the channel",
         "",
         Tv(Channel("msk", {"Россия 1"}) + Channel("spb", {"Россия 1"}) +
            Programme("msk", 13, "2000", "2100", "Москва") + Programme("spb", 13, "2030", "2130", "Петербург") +
            Programme("msk", 13, "2100", "", "Вести")),
         {Item(2, "13 20:00", "13 21:00", "Москва", 13), Item(2, "13 21:00", "", "Вести", 13)},
         {"Канал Россия 1 [spb] пропущен: программа канала 2 взята из канала Россия 1 [msk]."}},
        {"an alias outranks a kernel title, wherever it stands",
         "2\tRussia One\n",
         Tv(Channel("x", {"Россия 1"}) + Channel("y", {"Russia One"}) + Programme("x", 13, "2000", "", "Заголовок") +
            Programme("y", 13, "2030", "", "Псевдоним")),
         {Item(2, "13 20:30", "", "Псевдоним", 13)},
         {"Канал Россия 1 [x] пропущен: программа канала 2 взята из канала Russia One [y]."}},
        {"a numeric id meets no numeric title",
         "",
         Tv(Channel("78", {"Неизвестный"}) + Programme("78", 13, "2000", "", "Чьё-то")),
         {},
         {"Не найден канал Неизвестный"},
         {"Неизвестный"}},
        {"an id is named only by an XMLTV alias",
         "1\txmltv:78\n",
         Tv(Channel("78", {"Неизвестный"}) + Programme("78", 13, "2000", "", "По псевдониму")),
         {Item(1, "13 20:00", "", "По псевдониму", 13)},
         {}},
        {"a repeated declaration takes the best name of all",
         "",
         Tv(Channel("c", {"Channel C"}) + Channel("c", {"Первый канал"}) + Programme("c", 13, "2000", "", "Кино")),
         {Item(1, "13 20:00", "", "Кино", 13)},
         {}},
        {"titles: blanks trimmed, country and year once",
         "",
         Tv(Channel("one", {"Первый канал"}) + Programme("one", 13, "0600", "", "\u00a0Новости") +
            Programme("one", 13, "0700", "", ", 23,25 Сегодня.") +
            Programme("one", 13, "0800", "", "Х/ф \"Сталкер\" (СССР, 1979)",
                      "<date>1979</date><country>СССР</country>") +
            Programme("one", 13, "0900", "", "Х/ф \"Солярис\"", "<date>1972</date><country>СССР</country>") +
            Programme("one", 13, "1000", "", "Х/ф \"Зеркало\" (1974)", "<date>1974</date><country>СССР</country>")),
         {Item(1, "13 06:00", "", "Новости", 13), Item(1, "13 07:00", "", "23,25 Сегодня", 13),
          Item(1, "13 08:00", "", "Х/ф \"Сталкер\" (СССР, 1979)", 13),
          Item(1, "13 09:00", "", "Х/ф \"Солярис\" (СССР, 1972)", 13),
          Item(1, "13 10:00", "", "Х/ф \"Зеркало\" (1974) (СССР)", 13)},
         {}},
    };
    // A new world for each case, since the aliases are read from its folder and must not act on
    // the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const XmltvWorld world(W(c.aliases));
        const fs::path file = world.home.Write("listing.xml", c.xmltv);
        const XmltvWorld::Recognised recognised = world.Recognise(file);
        EXPECT_EQ(recognised.items, c.items);
        for (const std::string& line : c.log)
            EXPECT_TRUE(HasLine(recognised.log, line)) << line << "\nin\n" << ::testing::PrintToString(recognised.log);
        EXPECT_EQ(recognised.unknown, c.unknown);

        // What the database should hold is derived from the expected items, so a case states its
        // programmes only once. Order counts here as well.
        Lines stored;
        for (const std::string& item : c.items)
            stored.push_back(Stored(item));
        // The same file is read a second time, which works because the recognition copies the
        // files it is given and leaves them in place.
        EXPECT_EQ(world.Merge(file), stored);
    }
}

} // namespace
