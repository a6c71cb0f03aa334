// The recognition of incoming files: XMLTV through the stand-in recognition
// module, pages read by the parser dialect of a site description, what is
// refused and what stays in place.
#include "loading/IncomingRecogniser.h"

#include <gtest/gtest.h>

#include "loading/CKdFileInfo.h"
#include "loading/SolidListingReader.h"
#include "tests/loading/IncomingArchiveFixture.h"
#include "tests/loading/IncomingTestSupport.h"
#include "tests/loading/ParserSiteFixture.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace kd::test;
using Texts = std::vector<std::string>;
namespace fs = std::filesystem;

// An XMLTV file of the channels 101 and 102 (by their kernel titles) with
// the programmes given as XML text.
std::string Xmltv(const std::string& programmes, const std::string& encoding = "UTF-8")
{
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n"
           "<tv generator-info-name=\"test\">\n"
           "  <channel id=\"first.tv\"><display-name lang=\"en\">First</display-name>"
           "<display-name lang=\"ru\">channel 101</display-name></channel>\n"
           "  <channel id=\"parent.tv\"><display-name>channel 102</display-name></channel>\n"
           "  <channel id=\"nobody.tv\"><display-name>Никто</display-name></channel>\n" +
           programmes + "</tv>\n";
}

std::string Programme(const std::string& channel, const std::string& start, const std::string& stop,
                      const std::string& inner)
{
    return "  <programme start=\"" + start + "\"" + (stop.empty() ? "" : " stop=\"" + stop + "\"") +
           " channel=\"" + channel + "\">" + inner + "</programme>\n";
}

TEST(IncomingRecogniserTest, XmltvBecomesProgrammesInLocalTime)
{
    const std::string day = Programme("first.tv", "20240313190000 +0300", "20240313200000 +0300",
                                      "<title>Вечер</title>") +
                            Programme("parent.tv", "20240313200000 +0300", "", "<title>Без конца</title>");
    std::string many;
    for (int hour = 6; hour < 16; ++hour)
        for (const char* channel : {"first.tv", "parent.tv"})
            many += Programme(channel, "20240314" + std::string(hour < 10 ? "0" : "") + std::to_string(hour) +
                                           "0000 +0300", "", "<title>Час " + std::to_string(hour) + "</title>");
    const struct {
        const char* name;
        std::string bytes;
        Texts items;
    } cases[] = {
        {"offsets of Moscow", Xmltv(day),
         {"101 13.03 13.03 19:00-13.03 20:00 Вечер", "102 13.03 13.03 20:00-- Без конца"}},
        {"no zone is UTC", Xmltv(Programme("first.tv", "202403131600", "", "<title>Полдень</title>")),
         {"101 13.03 13.03 19:00-- Полдень"}},
        {"other offsets and names",
         Xmltv(Programme("first.tv", "20240313180000 +0200", "", "<title>Киев</title>") +
               Programme("parent.tv", "20240313130000 -0500", "", "<title>Нью-Йорк</title>") +
               Programme("first.tv", "20240314013000 GMT", "", "<title>Ночь</title>")),
         {"101 13.03 13.03 19:00-- Киев", "102 13.03 13.03 21:00-- Нью-Йорк", "101 13.03 14.03 04:30-- Ночь"}},
        {"languages, details, any order",
         Xmltv(Programme("first.tv", "20240313210000 +0300", "",
                         "<desc lang=\"en\">About</desc><country>Франция</country>"
                         "<title lang=\"en\">Amelie</title><title lang=\"ru\">Амели</title>"
                         "<desc lang=\"ru\">О Париже</desc><date>2001</date><category lang=\"ru\">Фильм</category>"
                         "<credits><director>Жан-Пьер Жёне</director></credits>"
                         "<episode-num system=\"xmltv_ns\">0.4.0/1</episode-num>")),
         {"101 13.03 13.03 21:00-- Амели (Франция, 2001)"}},
        {"gzipped, twenty programmes", Gzip(Xmltv(many)), {}},
        {"declared Windows-1251", W(Xmltv(day, "windows-1251")),
         {"101 13.03 13.03 19:00-13.03 20:00 Вечер", "102 13.03 13.03 20:00-- Без конца"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IncomingWorld world;
        world.Drop("listing.xml", c.bytes);
        world.Cycle();
        if (std::string(c.name).rfind("gzipped", 0) == 0) {
            EXPECT_EQ(world.Items().size(), 20u);
            EXPECT_EQ(world.Items().front(), "101 14.03 14.03 06:00-- Час 6");
        } else {
            EXPECT_EQ(world.Items(), c.items);
        }
        EXPECT_TRUE(world.Files(world.folders.incoming).empty()); // consumed
        EXPECT_EQ(world.Listings().UnknownChannels(), Texts{W("Никто")});
    }
}

// The file is read as a stream, yet channels declared after their
// programmes are still the ones those programmes take, and white space
// between elements is not text. A channel id is no name, even when a
// kernel title reads the same.
TEST(IncomingRecogniserTest, ProgrammesTakeChannelsDeclaredAfterThem)
{
    IncomingWorld world;
    world.Drop("listing.xml",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n" +
                   Programme("late.tv", "20240313190000 +0300", "", "<title>Поздно</title>") +
                   Programme("channel 102", "20240313200000 +0300", "", "<title>По имени</title>") +
                   Programme("nobody.tv", "20240313210000 +0300", "", "<title>Ничья</title>") +
                   "  <channel id=\"late.tv\"><display-name>channel 101</display-name></channel>\n"
                   "  <channel id=\"nobody.tv\"><display-name>Никто</display-name></channel>\n" +
                   Programme("late.tv", "20240313220000 +0300", "",
                             "<title>\n   Вечер  </title>\n  <desc><b>А</b>\n  <b>Б</b></desc>") +
                   "</tv>\n");
    world.Cycle();
    EXPECT_EQ(world.Items(), (Texts{"101 13.03 13.03 19:00-- Поздно", "101 13.03 13.03 22:00-- Вечер"}));
    EXPECT_EQ(world.Announcements(), Texts{"101 13.03 22:00 Вечер: АБ"});
    EXPECT_EQ(world.Listings().UnknownChannels(), (Texts{"channel 102", W("Никто")}));
}

TEST(IncomingRecogniserTest, DescriptionsCarryTheDetailsOfTheListing)
{
    IncomingWorld world;
    world.Drop("listing.xml",
               Xmltv(Programme("first.tv", "20240313210000 +0300", "",
                               "<title>Амели</title><sub-title>Первая</sub-title><desc>О Париже</desc>"
                               "<category>Фильм</category><category>Комедия</category>"
                               "<credits><director>Жан-Пьер Жёне</director><actor>Одри Тоту</actor></credits>"
                               "<episode-num system=\"xmltv_ns\">1.4.0/1</episode-num>")));
    world.Cycle();
    EXPECT_EQ(world.Announcements(), Texts{"101 13.03 21:00 Амели: Первая\nСезон 2, серия 5\nО Париже\n"
                                           "Жанр: Фильм, Комедия\nРежиссёр: Жан-Пьер Жёне\nВ ролях: Одри Тоту"});
}

TEST(IncomingRecogniserTest, OtherXmlGoesToTheTextStepAndBrokenXmlIsRefusedWhole)
{
    const std::string blocks = "KADRUM PROGRAM BLOCKS\n\n13.03\t101\tMSK\tПервый канал\n\t20:00\tСтраница\n";
    const struct {
        const char* name;
        std::string bytes;
        Texts items;
        bool logged; // the parser's message in the log
    } cases[] = {
        {"xhtml page", "<?xml version=\"1.0\" encoding=\"windows-1251\"?><html><body><pre>" + blocks + "</pre></body></html>",
         {"101 13.03 13.03 20:00-- Страница"}, false},
        {"html page", "<!DOCTYPE html><html><body><pre>" + blocks + "</pre></body></html>",
         {"101 13.03 13.03 20:00-- Страница"}, false},
        {"not well formed", Xmltv(Programme("first.tv", "20240313190000 +0300", "", "<title>Вечер")), {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IncomingWorld world;
        const fs::path file = world.Drop("page.htm", W(c.bytes));
        world.Cycle();
        EXPECT_EQ(world.Items(), c.items);
        EXPECT_EQ(fs::exists(file), c.items.empty());
        EXPECT_EQ(world.log.Text().find("Ошибка: XML-файл не разобран: line") != std::string::npos, c.logged)
            << world.log.Text();
    }
}

// The file is parsed as the module reads it: a fault far past what the
// parser reads ahead of the module still refuses the file whole, and nothing
// the module met before it is reported.
TEST(IncomingRecogniserTest, AListingFoundBrokenAfterTheModuleReadItLeavesNothing)
{
    std::string many;
    for (int i = 0; i < 1000; ++i)
        many += Programme("first.tv", "20240313190000 +0300", "", "<title>Вечер</title>");
    IncomingWorld world;
    const fs::path file = world.Drop("listing.xml", Xmltv(many) + "<tv/>\n");
    world.Cycle();
    EXPECT_TRUE(world.Items().empty());
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(world.log.Text(), "Ошибка: XML-файл не разобран: line 1008: Extra content at the end of the document\n");
    EXPECT_TRUE(world.Listings().UnknownChannels().empty());
}

TEST(IncomingRecogniserTest, OnlyTheModulesSuccessConsumesTheFile)
{
    for (const char* module : {LOADER_10001_MODULE, LOADER_10005_MODULE}) {
        SCOPED_TRACE(module);
        IncomingWorld world(module);
        const fs::path file =
            world.Drop("listing.xml", Xmltv(Programme("first.tv", "20240313190000 +0300", "", "<title>Вечер</title>")));
        world.Cycle();
        EXPECT_TRUE(world.Items().empty());
        EXPECT_TRUE(fs::exists(file));
        ASSERT_EQ(world.Listings().Scanner().KnownFiles().size(), 1u);
        EXPECT_TRUE(world.Listings().Scanner().KnownFiles()[0]->IsDone());
    }
}

// The site description of the parser dialect's pages, for the channels 101
// and 102 unless told others.
std::shared_ptr<CKdScriptExpert> AddParserSite(IncomingWorld& world, const std::string& name = "page.kds",
                                               std::uint16_t first = 101, std::uint16_t second = 102)
{
    const std::string site = ParserSiteDescription(first, second);
    const fs::path path = IncomingWorld::WriteIn(world.folders.sites, name, site);
    auto expert = std::make_shared<CKdScriptExpert>(name, "", 1, 1, 0, 0);
    EXPECT_TRUE(expert->LoadModule(W(path.string())));
    expert->SetAutoLoad(7 | 0x40);
    world.kernel.GetExperts().push_back(expert);
    return expert;
}

TEST(IncomingRecogniserTest, PagesAreReadByTheSitesParserDialect)
{
    IncomingWorld world;
    AddParserSite(world);
    const fs::path page = world.Drop(
        "page.html", W("<html><body><p>Канал: Первый сайта</p><p>13.03</p><p>19:00 Новости | Главное за день</p>"
                       "<p>19:30 Погода</p><p>Канал: channel 102</p><p>13.03</p><p>20:00 Фильм</p>"
                       "<p>Канал: Неведомый</p><p>13.03</p><p>21:00 Чужое</p></body></html>"));
    world.Cycle();
    EXPECT_EQ(world.Items(), (Texts{"101 13.03 13.03 20:00-- Новости", "101 13.03 13.03 20:30-- Погода",
                                    "102 13.03 13.03 21:00-- Фильм"}));
    EXPECT_EQ(world.Announcements(), Texts{"101 13.03 20:00 Новости: Главное за день"});
    EXPECT_FALSE(fs::exists(page));
    EXPECT_EQ(U(ReadText(world.folders.sites / "page.add")), "      <Channel Id=\"0\">Неведомый</Channel>\n");
}

// A cancel while the module reads a page reaches the module, which stops;
// the page stays for the next pass.
TEST(IncomingRecogniserTest, TheJobsCancelReachesTheModuleReadingAPage)
{
    IncomingWorld world;
    AddParserSite(world);
    const std::int32_t cancelled = 1;
    world.context.moduleCancel = &cancelled;
    const fs::path page = world.Drop("page.html", W("<html><body><p>Канал: Первый сайта</p><p>13.03</p>"
                                                    "<p>19:00 Новости</p></body></html>"));
    world.Cycle();
    EXPECT_TRUE(world.Items().empty());
    EXPECT_TRUE(fs::exists(page));
}

// Links planted at the fixed names of the expert's log and additions file
// are not followed: the files they point to stay as they were.
TEST(IncomingRecogniserTest, LinksPlantedAtTheExpertsLogFilesAreNotFollowed)
{
    IncomingWorld world;
    AddParserSite(world);
    const fs::path victim = IncomingWorld::WriteIn(world.folders.libs, "victim", "precious");
    for (const char* name : {"page.log", "page.add"})
        fs::create_symlink(victim, world.folders.sites / name);
    world.Drop("page.html", W("<html><body><p>Канал: Первый сайта</p><p>13.03</p><p>19:00 Новости</p>"
                              "<p>Канал: Неведомый</p><p>13.03</p><p>21:00 Чужое</p></body></html>"));
    world.Cycle();
    EXPECT_EQ(world.Items(), Texts{"101 13.03 13.03 20:00-- Новости"});
    EXPECT_EQ(ReadText(victim), "precious");
}

// Quotes inside quotes come out alike from every listing: a block or solid
// listing, an XMLTV file and a page.
TEST(IncomingRecogniserTest, NestedQuotesReadAlikeInEveryListing)
{
    const struct {
        const char* title;
        const char* read;
    } cases[] = {
        {"Х/ф \"Броненосец «Потёмкин»\" (СССР, 1925)", "Х/ф \"Броненосец «Потёмкин»\" (СССР, 1925)"},
        {"Х/ф «Броненосец \"Потёмкин\"» (СССР, 1925)", "Х/ф \"Броненосец «Потёмкин»\" (СССР, 1925)"},
        {"Х/ф «Броненосец «Потёмкин»»", "Х/ф \"Броненосец «Потёмкин»\""},
        {"Т/с «Мастер и Маргарита»", "Т/с \"Мастер и Маргарита\""},
    };
    const auto titles = [](IncomingWorld& world) {
        Texts read;
        for (const auto& topic : world.results.Topics())
            read.push_back(U(topic->GetTitle()));
        return read;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string title = c.title;
        {
            IncomingWorld world;
            world.Drop("blocks.txt", W("KADRUM PROGRAM BLOCKS\n\n13.03\t101\tMSK\tПервый\n\t20:00\t" + title + "\n"));
            world.Cycle();
            EXPECT_EQ(titles(world), Texts{c.read}) << "block listing";
        }
        {
            IncomingWorld world;
            const fs::path solid = world.WriteListing(
                "KADRUM PROGRAM SOLID", {"101\tПервый", "\t20240313200000 +0300\t20240313210000 +0300\t" + title});
            SolidListingReader(world.context).Read(solid, nullptr);
            EXPECT_EQ(titles(world), Texts{c.read}) << "solid listing";
        }
        {
            IncomingWorld world;
            world.Drop("listing.xml", Xmltv(Programme("first.tv", "20240313200000 +0300", "",
                                                      "<title>" + title + "</title>")));
            world.Cycle();
            EXPECT_EQ(titles(world), Texts{c.read}) << "XMLTV";
        }
        {
            IncomingWorld world;
            AddParserSite(world);
            world.Drop("page.html", W("<html><body><p>Канал: Первый сайта</p><p>13.03</p><p>19:00 " + title +
                                      "</p></body></html>"));
            world.Cycle();
            EXPECT_EQ(titles(world), Texts{c.read}) << "page";
        }
    }
}

// A page of two channels: "part.kds" files the first under 999, a channel
// the base lacks, and the second under 102; "rest.kds" files the first
// under 101 and does not list the second.
std::string SharedPage()
{
    return W("<html><body><p>Канал: Первый сайта</p><p>13.03</p><p>19:00 Новости</p>"
             "<p>Канал: channel 102</p><p>13.03</p><p>20:00 Фильм</p></body></html>");
}

// The module names of the experts whose recognisers ran, in order.
Texts RecordRuns(IncomingWorld& world)
{
    auto runs = std::make_shared<Texts>();
    world.Listings().Recogniser().currentExpert = [runs](std::shared_ptr<const CKdExpert> expert) {
        if (expert)
            runs->push_back(expert->GetModuleName());
    };
    world.Cycle();
    return *runs;
}

// An expert that read blocks of channels the base lacks leaves the page for
// the other experts, which read it in the same cycle.
TEST(IncomingRecogniserTest, BlocksTheBaseLacksLeaveThePageForTheNextExpert)
{
    IncomingWorld world;
    AddParserSite(world, "part.kds", 999, 102);
    AddParserSite(world, "rest.kds", 101, 103);
    const fs::path page = world.Drop("page.html", SharedPage());
    EXPECT_EQ(RecordRuns(world), (Texts{"part.kds", "rest.kds"}));
    EXPECT_EQ(world.Items(), (Texts{"101 13.03 13.03 20:00-- Новости", "102 13.03 13.03 21:00-- Фильм"}));
    EXPECT_FALSE(fs::exists(page));
}

// A page one expert took part of waits for an expert that has not tried it;
// the one that did does not read it again.
TEST(IncomingRecogniserTest, AnExpertReadsAPageOnlyOnce)
{
    IncomingWorld world;
    AddParserSite(world, "part.kds", 999, 102);
    const fs::path page = world.Drop("page.html", SharedPage());
    EXPECT_EQ(RecordRuns(world), Texts{"part.kds"});
    EXPECT_EQ(world.Items(), Texts{"102 13.03 13.03 21:00-- Фильм"});
    EXPECT_TRUE(fs::exists(page));

    AddParserSite(world, "rest.kds", 101, 103);
    EXPECT_EQ(RecordRuns(world), Texts{"rest.kds"});
    EXPECT_EQ(world.Items(), (Texts{"101 13.03 13.03 20:00-- Новости", "102 13.03 13.03 21:00-- Фильм"}));
    EXPECT_FALSE(fs::exists(page));
}

TEST(IncomingRecogniserTest, FailuresOfAnExpertWithItsLogOnLeaveCopiesWithDistinctStamps)
{
    IncomingWorld world;
    AddParserSite(world);
    world.Drop("a.txt", W("ничего похожего на программу и что угодно ещё\n"));
    world.Drop("b.txt", W("и это тоже не программа, а новый текст\n"));
    world.Cycle();
    const fs::path bad = world.folders.sites / "_undefined.bad";
    // Fixed clock 12:00 Moscow = 09:00 UTC; the second copy takes the next second.
    EXPECT_EQ(world.Files(bad), (Texts{"20240313090000.src", "20240313090000.txt", "20240313090001.src",
                                       "20240313090001.txt"}));
    EXPECT_EQ(U(ReadText(bad / "20240313090000.src")), "ничего похожего на программу и что угодно ещё\n");
    EXPECT_EQ(world.Files(world.folders.incoming), (Texts{"a.txt", "b.txt"}));
}

} // namespace
