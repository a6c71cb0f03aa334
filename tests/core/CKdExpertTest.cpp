/*
 * Checks the expert base class and its binary and script subclasses: naming, load switches,
 * serialization, times, XML descriptions and run logs. FixedExpert supplies the values that an
 * expert reports about itself, and FakeDirectory supplies the channels, so GetDescriptionXml can
 * be compared with complete texts. A connection policy becomes load switches through
 * ApplyConnectionType, and the description then combines those switches with the data types the
 * expert delivers. Cyrillic literals pass through W because the code under test works on
 * Windows-1251 bytes. Tests that depend on the time keep a FixedClock in scope while they run.
 */
#include "core/CKdExpert.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>

#include "core/CKdBinaryExpert.h"
#include "core/CKdScriptExpert.h"
#include "core/ExpertChannelDirectory.h"
#include "core/ExpertRunLog.h"
#include "core/LogFile.h"
#include "core/TvDate.h"
#include "platform/archive/Archive.h"
#include "platform/archive/SerialRegistry.h"
#include "platform/text/Cp1251.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/FileContent.h"
#include "tests/support/FixedClock.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

using kd::test::W;

namespace {

// An expert whose identity the tests choose.
class FixedExpert : public CKdExpert {
public:
    using CKdExpert::CKdExpert;
    std::uint32_t GetId() const override { return id; }
    std::uint16_t GetDataTypes() const override { return types; }
    std::uint8_t GetTopicality() const override { return topicality; }
    std::string GetTitle() const override { return title; }
    std::string GetUrl() const override { return url; }
    std::string GetCopyright() const override { return copyright; }
    std::string GetDescription() const override { return description; }
    // Replaces the inherited list from which the full description takes its channels; an empty
    // list drops the channel part altogether.
    void SetChannels(std::vector<std::uint16_t> ids) { channels_ = std::move(ids); }

    // The bytes 54 45 53 54 read as "TEST", and as a decimal number 1413829460, which is the form
    // the descriptions print.
    std::uint32_t id = 0x54455354u;
    std::uint16_t types = 0;
    std::uint8_t topicality = 0;
    std::string title, url, copyright, description;
};

// A channel absent from the map counts as not shown, so a test hides one simply by leaving it out.
class FakeDirectory : public ExpertChannelDirectory {
public:
    // When it returns false, channel is left as the caller passed it.
    bool FindShownChannel(std::uint16_t id, ShownChannel& channel) const override
    {
        const auto found = channels.find(id);
        if (found == channels.end())
            return false;
        channel = found->second;
        return true;
    }
    // Orders by zone title first and by channel title within a zone. The result is negative, zero
    // or positive, and zone ids play no part in it.
    int CompareChannelsByZone(const ShownChannel& a, const ShownChannel& b) const override
    {
        if (const int zone = a.zoneTitle.compare(b.zoneTitle); zone != 0)
            return zone;
        return a.channelTitle.compare(b.channelTitle);
    }
    std::map<std::uint16_t, ShownChannel> channels;
};

} // namespace

TEST(CKdExpertTest, IdTextReadsHighestByteFirst)
{
    const struct {
        std::uint32_t id;
        std::string text;
    } cases[] = {
        {0x54455354u, "TEST"},
        {0x41420043u, "AB C"}, // a zero byte inside is a blank
        {0x00414243u, "ABC"},  // leading zero bytes are not shown
        {0x00000041u, "A"},
        {0, ""},
    };
    for (const auto& c : cases) {
        FixedExpert expert;
        expert.id = c.id;
        EXPECT_EQ(expert.GetIdText(), c.text) << std::hex << c.id;
    }
    // The base class reports an id with all bits set, so each of its four bytes shows up as the
    // character 0xFF.
    EXPECT_EQ(CKdExpert().GetIdText(), std::string(4, '\xFF'));
}

TEST(CKdExpertTest, IsModuleComparesLowerCasedNamesOrTheirBases)
{
    // With whole set, the extension has to agree too. Without it only the part before the dot
    // counts, which pairs Orvelo.dll with orvelo.new.
    const struct {
        const char* module;
        const char* name;
        bool whole;
        bool matches;
    } cases[] = {
        {"Orvelo.dll", "orvelo.DLL", true, true},
        {"Orvelo.dll", "orvelo.new", true, false},
        {"Orvelo.dll", "orvelo.new", false, true},
        {"site.v2.kds", "site.new", false, true}, // cut before the first dot
        {"Orvelo.dll", "Orvel.new", false, false},
        {"noext", "noext", false, true},          // both become empty
        {"noext", ".new", false, true},
        {"Кино.kds", "кИНО.new", false, true},    // Windows-1251 letters too
    };
    for (const auto& c : cases) {
        // After the name come comment, rating, reliable, common and policy; only the name matters
        // here.
        const CKdExpert expert(W(c.module), "", 1, 1, 1, 0x92);
        EXPECT_EQ(expert.IsModule(W(c.name), c.whole), c.matches) << c.module << " " << c.name;
    }
}

TEST(CKdExpertTest, ConnectionTypeTurnsThePolicyIntoSwitches)
{
    // A policy holds three groups of three bits, from the low end for programmes, announcements
    // and reviews. In a group, 1 loads on every connection type, 2 on types 2 and 3, 4 on type 3
    // only, and 0 on none. 0x111 is 100 010 001 in binary: type 1 gives switch value 1, type 2
    // gives 1 + 2 = 3, and type 3 gives 7.
    const struct {
        std::uint16_t policy;
        std::uint16_t byType[3];
    } cases[] = {
        {0x92, {0, 7, 7}},
        {0x124, {0, 0, 7}},
        {0x49, {7, 7, 7}},
        {0x111, {1, 3, 7}}, // programmes low, announcements middle, reviews high bit
        {0x000, {0, 0, 0}},
        {0x1FF, {0, 0, 7}}, // the high bit decides before the others
    };
    for (const auto& c : cases) {
        for (int type = 1; type <= 3; ++type) {
            CKdExpert expert("m.dll", "", 1, 1, 1, c.policy);
            // No row expects 5, so a switch value that was left untouched would fail the
            // comparison.
            expert.SetAutoLoad(5);
            expert.ApplyConnectionType(type);
            EXPECT_EQ(expert.GetAutoLoad(), c.byType[type - 1]) << std::hex << c.policy << " type " << type;
            // A new expert starts with 0 here; after a connection type is applied it has to read
            // 1.
            EXPECT_EQ(expert.GetSettingsSeen(), 1);
        }
    }
}

TEST(CKdExpertTest, ConstructorsSetTheStartingState)
{
    const CKdExpert plain;
    EXPECT_EQ(plain.GetRating(), 0);
    EXPECT_EQ(plain.GetReliable(), 1);
    EXPECT_EQ(plain.GetCommon(), 1);
    EXPECT_EQ(plain.GetConnectionPolicy(), 0x92);
    EXPECT_EQ(plain.GetAutoLoad(), 7);
    EXPECT_EQ(plain.GetNeedsRun(), 1);
    EXPECT_EQ(plain.GetSettingsSeen(), 0);

    const CKdExpert given("a.dll", "note", 3, 0, 0, 0x49);
    EXPECT_EQ(given.GetModuleName(), "a.dll");
    EXPECT_EQ(given.GetComment(), "note");
    EXPECT_EQ(given.GetRating(), 3);
    EXPECT_EQ(given.GetReliable(), 0);
    EXPECT_EQ(given.GetCommon(), 0);
    EXPECT_EQ(given.GetConnectionPolicy(), 0x49);
    // The constructor only stores the policy. All three switches stay on until ApplyConnectionType
    // works them out, whatever policy was given.
    EXPECT_EQ(given.GetAutoLoad(), 7);

    // The base class can neither load data nor handle modules, so these calls report failure and
    // the working behaviour has to come from subclasses.
    CKdExpert base;
    LoadedFileList files;
    ReviewPageList pages;
    EXPECT_EQ(base.LoadPrograms(ProgramsJob{}, files), KD_RESULT_ERROR);
    EXPECT_EQ(base.LoadReviews(ReviewsJob{}, pages), KD_RESULT_ERROR);
    EXPECT_FALSE(base.LoadModule("/x.dll"));
    EXPECT_FALSE(base.InstallModule("x.new", "/tmp/", false));
}

TEST(CKdExpertTest, SerializeStoresTheKernelFieldsOnly)
{
    CKdBinaryExpert binary(W("Кино.dll"), W("заметка"), 1, 0, 1, 0x124);
    binary.SetModuleTime(1700000000);
    binary.SetLastRun(5); // not stored
    CKdScriptExpert script("site.kds", "", 0, 1, 0, 0x92);

    const std::vector<std::uint8_t> bytes = kd::test::StoreObjects(&binary, &script);

    // The binary expert's fields follow its class record.
    const std::string text(bytes.begin(), bytes.end());
    // The class name has 15 characters and text holds one character for each byte, so this is the
    // offset of the first byte after the name.
    const std::size_t fields = text.find("CKdBinaryExpert") + 15;
    // Strings carry a length byte that counts Windows-1251 bytes, 8 for the module name. Numbers
    // are stored lowest byte first: 0x124 becomes 24 01, and 1700000000, which is 0x6553F100,
    // becomes 00 F1 53 65.
    const std::vector<std::uint8_t> expected = {
        8, 0xCA, 0xE8, 0xED, 0xEE, '.', 'd', 'l', 'l', // module
        7, 0xE7, 0xE0, 0xEC, 0xE5, 0xF2, 0xEA, 0xE0,    // comment
        1, 0,                                           // Rating
        0, 0, 0, 0,                                     // Reliable
        1, 0, 0, 0,                                     // Common
        0x24, 0x01,                                     // policy
        0x00, 0xF1, 0x53, 0x65,                         // module time
    };
    // This has to stop the test on short data, because the iterators built below would otherwise
    // run past the end of bytes.
    ASSERT_GE(bytes.size(), fields + expected.size());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + fields, bytes.begin() + fields + expected.size()),
              expected);

    // Both classes are registered before loading, since the archive has to create each object from
    // its class record.
    kd::SerialRegistry registry;
    registry.Add<CKdBinaryExpert>();
    registry.Add<CKdScriptExpert>();
    kd::Archive load = kd::Archive::ForLoading(bytes, registry);
    // Objects come back in the order they were stored, and both are adopted before CheckAllAdopted
    // runs.
    auto first = load.Adopt(load.ReadObject<CKdExpert>());
    auto second = load.Adopt(load.ReadObject<CKdExpert>());
    load.CheckAllAdopted();
    // Both were read through the base type, so the casts show that the stored class decided what
    // was created.
    ASSERT_NE(dynamic_cast<CKdBinaryExpert*>(first.get()), nullptr);
    ASSERT_NE(dynamic_cast<CKdScriptExpert*>(second.get()), nullptr);
    EXPECT_EQ(first->GetModuleName(), W("Кино.dll"));
    EXPECT_EQ(first->GetComment(), W("заметка"));
    EXPECT_EQ(first->GetRating(), 1);
    EXPECT_EQ(first->GetReliable(), 0);
    EXPECT_EQ(first->GetCommon(), 1);
    EXPECT_EQ(first->GetConnectionPolicy(), 0x124);
    EXPECT_EQ(first->GetOwnModuleTime(), 1700000000);
    // The 5 set before storing is not in the archive, so the loaded expert keeps its starting
    // value.
    EXPECT_EQ(first->GetLastRun(), 0);
    EXPECT_EQ(second->GetModuleName(), "site.kds");
    // Nothing may remain: a field written but not read back would leave bytes here.
    EXPECT_EQ(load.BytesLeft(), 0u);
}

TEST(CKdExpertTest, TimesDecideRestingOutdatedAndModuleTime)
{
    const kd::test::FixedClock clock(1000000);
    CKdExpert expert;
    EXPECT_FALSE(expert.IsResting());
    // One second ahead of the fixed clock still rests; a time equal to the clock no longer does.
    expert.SetNotBefore(1000001);
    EXPECT_TRUE(expert.IsResting());
    expert.SetNotBefore(1000000);
    EXPECT_FALSE(expert.IsResting());

    expert.SetModuleTime(500);
    EXPECT_TRUE(expert.IsOutdated(501));
    // Only a strictly newer time makes the module outdated; an equal one does not.
    EXPECT_FALSE(expert.IsOutdated(500));
    EXPECT_EQ(expert.GetModuleTime(), 500);
    // GetModuleTime returns the later of the module's own time and the server's: 800 wins over
    // 500, but 200 does not.
    expert.SetServerModuleTime(800);
    EXPECT_EQ(expert.GetModuleTime(), 800);
    expert.SetServerModuleTime(200);
    EXPECT_EQ(expert.GetModuleTime(), 500);
}

TEST(CKdExpertTest, ShortDescriptionAndSettingsXml)
{
    // Common is given as 7 to show that the description prints any such non-zero value as 1.
    FixedExpert expert(W("Тест.dll"), "", 1, 0, 7, 0x92);
    expert.title = W("Кино & ТВ");
    expert.url = "http://x/?a=1&b=2";
    expert.types = KD_DATA_PROGRAMS | KD_DATA_REVIEWS;
    expert.SetAutoLoad(3); // announcements switched on, but the expert delivers none
    const FakeDirectory none;
    // A switch prints as 1 only if it is on and the expert delivers that data. With value 3,
    // programmes pass both tests, announcements are not delivered, and reviews are delivered but
    // switched off. Version stays empty while no module time is set.
    EXPECT_EQ(expert.GetDescriptionXml(none, false),
              W("<Expert Id=\"1413829460\" Module=\"Тест.dll\" Rating=\"1\" Reliable=\"0\" Common=\"1\" "
                "AutoLoadPrograms=\"1\" AutoLoadAnnounces=\"0\" AutoLoadReviews=\"0\" Version=\"\">\n"
                "  <Title>Кино &amp; ТВ</Title>\n  <Url>http://x/?a=1&amp;b=2</Url>\n</Expert>"));

    expert.SetModuleTime(1700000000); // 2023-11-14 22:13:20 UTC
    expert.id = 0xC0C1C2C3u;          // printed as the 32-bit number it is stored as
    const std::string xml = expert.GetDescriptionXml(none, false);
    // The id is printed as a signed number: 3233923779 - 4294967296 = -1061043517.
    EXPECT_NE(xml.find("Id=\"-1061043517\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("Version=\"2023-11-14 22:13:20\""), std::string::npos) << xml;

    expert.id = 0x54455354u;
    // The settings element differs from the description: it has the id as text and the switch
    // value as stored, so announcements stay included although the expert delivers none.
    EXPECT_EQ(expert.GetSettingsXml(), W("<Expert ID=\"TEST\" AutoLoad=\"3\">Кино &amp; ТВ</Expert>"));
}

TEST(CKdExpertTest, FullDescriptionGroupsShownChannelsByZone)
{
    FixedExpert expert("m.dll", W("к <b>"), 1, 1, 1, 0x92);
    expert.types = KD_DATA_PROGRAMS | KD_DATA_ANNOUNCES | KD_DATA_ONLINE | KD_DATA_OFFLINE;
    expert.topicality = 2;
    expert.title = "T";
    expert.copyright = "C";
    expert.description = "D";
    // The ids are given in falling order, so the expected output can only come from sorting by
    // title and not from keeping this order.
    expert.SetChannels({5, 4, 3, 2, 1});
    // Each entry holds zone id, zone title and channel title. The quotes in one zone title need
    // escaping because it is written as an attribute.
    FakeDirectory kernel;
    kernel.channels[1] = {20, W("Москва"), W("Первый")};
    kernel.channels[2] = {10, W("Европа \"Е\""), "Zeta"};
    kernel.channels[3] = {20, W("Москва"), W("Второй")};
    kernel.channels[5] = {10, W("Европа \"Е\""), "Alpha"};
    // channel 4 is unknown, unavailable or without a zone: not shown
    EXPECT_EQ(expert.GetDescriptionXml(kernel, true),
              W("<Expert Id=\"1413829460\" Module=\"m.dll\" Rating=\"1\" Reliable=\"1\" Common=\"1\" "
                "AutoLoadPrograms=\"1\" AutoLoadAnnounces=\"1\" AutoLoadReviews=\"0\" Version=\"\">\n"
                "  <Title>T</Title>\n  <Url></Url>\n"
                "  <Copyright>C</Copyright>\n  <Description>D</Description>\n"
                "  <Online>Онлайн и оффлайн</Online>\n"
                "  <Topicality>На текущую и следующую неделю</Topicality>\n"
                "  <DataType>Программа и анонсы</DataType>\n"
                "  <Zones>\n"
                "    <Zone Id=\"10\" Title=\"Европа &quot;Е&quot;\">\n"
                "       <Channel Id=\"5\">Alpha</Channel>\n"
                "       <Channel Id=\"2\">Zeta</Channel>\n"
                "    </Zone>\n"
                "    <Zone Id=\"20\" Title=\"Москва\">\n"
                "       <Channel Id=\"3\">Второй</Channel>\n"
                "       <Channel Id=\"1\">Первый</Channel>\n"
                "    </Zone>\n"
                "  </Zones>\n"
                "  <Comment>к &lt;b&gt;</Comment>\n</Expert>"));

    // With no type bits set the texts fall back to offline and announcements, and a topicality
    // without a text of its own leaves its element empty.
    const struct {
        std::uint16_t types;
        std::uint8_t topicality;
        const char* online;
        const char* topicalityText;
        const char* dataType;
    } variants[] = {
        {KD_DATA_ONLINE | KD_DATA_PROGRAMS, 0, "Онлайн", "На сегодня", "Программа"},
        {KD_DATA_OFFLINE | KD_DATA_ANNOUNCES, 4, "Оффлайн", "На текущий месяц", "Анонсы"},
        {0, 9, "Оффлайн", "", "Анонсы"},
    };
    for (const auto& v : variants) {
        expert.types = v.types;
        expert.topicality = v.topicality;
        const std::string xml = expert.GetDescriptionXml(kernel, true);
        EXPECT_NE(xml.find(W("  <Online>") + W(v.online) + "</Online>\n  <Topicality>" + W(v.topicalityText) +
                           "</Topicality>\n  <DataType>" + W(v.dataType) + "</DataType>\n"),
                  std::string::npos)
            << kd::test::U(xml);
    }

    // Without channels the whole block from Online to Zones is left out, so Comment follows
    // Description directly.
    expert.SetChannels({});
    const std::string noChannels = expert.GetDescriptionXml(kernel, true);
    EXPECT_EQ(noChannels.find("<Online>"), std::string::npos);
    EXPECT_EQ(noChannels.find("<Zones>"), std::string::npos);
    EXPECT_NE(noChannels.find("  <Description>D</Description>\n  <Comment>"), std::string::npos);
}

TEST(CKdExpertTest, ResultCodesWriteTheirExitLines)
{
    // Only 0 and the codes 10001 to 10005 have a line; the neighbouring 10006 and a negative code
    // write nothing.
    const struct {
        std::int32_t code;
        const char* line;
    } cases[] = {
        {0, "Выход: Загрузка завершена успешно.\n"},
        {10001, "Выход: Загрузка завершена из-за нехватки информации.\n"},
        {10002, "Выход: Загрузка отложена.\n"},
        {10003, "Выход: Загрузка прервана из-за произошедшей ошибки.\n"},
        {10004, "Выход: Загрузка прервана из-за невозможности распознать данные.\n"},
        {10005, "Выход: Загрузка прервана пользователем.\n"},
        {10006, ""},
        {-1, ""},
    };
    for (const auto& c : cases) {
        // A new stream for each code keeps the text read back down to that one line.
        const kd::test::FilePointer file = kd::test::TempStream();
        ASSERT_NE(file, nullptr);
        LogExpertResult(file.get(), c.code);
        EXPECT_EQ(kd::test::ReadStream(file.get()), W(c.line)) << c.code;
    }
    // A null file must be tolerated, as a run without a log has none; the test passes if the call
    // returns.
    LogExpertResult(nullptr, 0);
}

TEST(CKdExpertTest, RunLogIsNamedAfterTheModuleAndAppended)
{
    const kd::test::TempFolder folder;
    // The log takes its folder in Windows-1251 with a closing slash, while the path on disk is
    // UTF-8.
    const std::string logFolder = kd::Utf8ToCp1251(folder.Path().string()) + "/";
    const kd::test::FixedClock clock(0);
    {
        // This log closes at the end of its block, so the second one reopens the same file and has
        // to add to it instead of emptying it.
        ExpertRunLog log(true, logFolder, W("Кино.dll"));
        ASSERT_NE(log.File(), nullptr);
        log.Start(W("Начало."));
        log.Exit(0);
    }
    {
        ExpertRunLog log(true, logFolder, W("Кино.dll"));
        log.Line("second");
    }
    EXPECT_FALSE(ExpertRunLog(false, logFolder, "off.dll").File());
    // A module name that leads out of the log folder gets no path, and therefore no file.
    EXPECT_FALSE(ExpertRunLog(true, logFolder, "../up.dll").File());
    EXPECT_EQ(ExpertRunLog::ModulePath(logFolder, "../up.dll", ".log"), "");
    EXPECT_EQ(ExpertRunLog::ModulePath("/f/", "site.kds", ".add"), "/f/site.add");

    // Opening the file by its UTF-8 name also shows that the Windows-1251 module name was
    // converted for the disk.
    std::FILE* file = std::fopen((folder.Path() / "Кино.log").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    const std::string text = kd::test::ReadStream(file);
    std::fclose(file);
    // Only Start puts the time in front; the exit line and plain lines follow without it.
    EXPECT_EQ(text, FormatLogLineStart(0) + W("Начало.\nВыход: Загрузка завершена успешно.\nsecond\n"));
    // One entry means that both runs shared a file and the switched-off log created none.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}
