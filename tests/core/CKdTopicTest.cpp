/*
 * Follows a programme record from its stored bytes to its XML. Two programmes sharing one film are
 * built, stored, compared with a fixed byte string and loaded back, and damaged variants of those
 * bytes must raise ArchiveException. The other tests cover the film's reference count, the data
 * derived from a title, title comparison, text search and the XML with and without a film. A
 * programme refers to its film without owning it, so the tests must keep the film alive while it
 * is bound.
 */
#include "core/CKdTopic.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ChannelEntryLookup.h"
#include "core/CKdMovie.h"
#include "platform/archive/ArchiveException.h"
#include "tests/core/FakeCatalogue.h"
#include "tests/core/FakeKernel.h"
#include "tests/core/RecordArchive.h"
#include "tests/platform/archive/GoldenBytes.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::Bytes;
using kd::test::FakeCatalogue;
using kd::test::FakeKernel;
using kd::test::U;
using kd::test::W;
using Strings = std::vector<std::string>;
using Codes = std::vector<std::uint8_t>;

constexpr std::time_t kSunday = 1710028800; // 2024-03-10 00:00 UTC
// 1710102600, which the stored form holds low byte first as 4818EE65.
constexpr std::time_t kStart = kSunday + 20 * 3600 + 30 * 60;
constexpr std::time_t kLateStart = kSunday + 23 * 3600 + 5 * 60;

// Answers channel lookups from a map that the tests fill or clear directly.
class FakeDatabase : public ChannelEntryLookup {
public:
    bool FindChannelEntry(std::uint16_t channel, std::string& title, std::int32_t& order) const override
    {
        const auto found = entries.find(channel);
        // On a miss the output arguments keep the caller's values, so only the return value tells
        // whether they were set.
        if (found == entries.end())
            return false;
        title = found->second.first;
        order = found->second.second;
        return true;
    }
    // Channel number to title and order, the two values that reach the XML Channel element.
    std::map<std::uint16_t, std::pair<std::string, std::int32_t>> entries;
};

// Two programmes of channel 7 sharing one film. Indexes: class CKdTopic 1,
// first programme 2, class CKdMovie 3, the film 4 (written inside the first
// programme), second programme 5 (its class by reference, its film by tag).
const char* const kTwoProgrammesOneFilm =
    "FFFF 0100 0800 'CKdTopic'"
    " | 00F8EC65 4818EE65 0231EE65 | 02 'T1'"
    " | FFFF 0100 0800 'CKdMovie'"
    "   | C7 0000 0000 00 | 0100 04 'Film' 0000 0000 0000 | 0100 06 0000 | 0000 0000 0000"
    " | 0700 01 44434241 01 02 04030201 00"
    " | 0180"
    " | 00F8EC65 9C3CEE65 00000000 | 02 'T2' | 0400"
    " | 0700 00 44434241 20 00 04030201 02 'ok'";

// Members are destroyed in reverse order, so both programmes release the film while it still
// exists.
struct TwoProgrammes {
    std::unique_ptr<CKdMovie> film; // outlives the programmes that hold it
    std::unique_ptr<CKdTopic> first;
    std::unique_ptr<CKdTopic> second;
};

// Builds in memory exactly what the stored bytes describe. A changed value here needs the matching
// change in kTwoProgrammesOneFilm, or the byte comparison fails.
TwoProgrammes BuildTwoProgrammes()
{
    TwoProgrammes built;
    // Years are kept as an offset from 1800: 199 is 1999, stored as the single byte C7.
    built.film = std::make_unique<CKdMovie>(Strings{"Film"}, Strings{}, Codes{6}, 199, 0);
    // The last two arguments become flags: verified is 0x01 here, and excluded gives the 0x20 in
    // the second programme's flags byte.
    built.first = std::make_unique<CKdTopic>(kSunday, kStart, kStart + 6330, "T1", 7, 0x41424344, true, false);
    built.first->SetMark(1);
    built.first->SetConfirmations(2);
    built.first->SetGroupKey(0x01020304);
    built.first->BindFilm(built.film.get());
    built.second = std::make_unique<CKdTopic>(kSunday, kLateStart, 0, "T2", 7, 0x41424344, false, true);
    built.second->SetGroupKey(0x01020304);
    built.second->SetComment("ok");
    built.second->BindFilm(built.film.get());
    return built;
}

// Reads both programmes and moves every object from the archive into owning pointers. A read that
// fails throws before anything is returned.
TwoProgrammes LoadTwoProgrammes(const Bytes& bytes)
{
    kd::Archive archive = kd::Archive::ForLoading(bytes, kd::test::StoredRegistry());
    // ReadObject hands out a plain pointer; ownership passes to the caller only through Adopt
    // below.
    CKdTopic* first = archive.ReadObject<CKdTopic>();
    CKdTopic* second = archive.ReadObject<CKdTopic>();
    EXPECT_EQ(archive.BytesLeft(), 0u);
    TwoProgrammes loaded;
    // The film is adopted once, through the first programme, although both programmes point to it.
    // Adopting it again through the second would give one object two owners.
    loaded.film = archive.Adopt(first->GetFilm());
    loaded.first = archive.Adopt(first);
    loaded.second = archive.Adopt(second);
    archive.CheckAllAdopted();
    return loaded;
}

TEST(CKdTopicTest, TwoProgrammesShareOneStoredFilm)
{
    const TwoProgrammes built = BuildTwoProgrammes();
    EXPECT_EQ(built.film->GetReferences(), 2);
    const Bytes golden = kd::test::Hex(kTwoProgrammesOneFilm);
    // The film's contents are written at its first use, inside the first programme. The second
    // programme stores only the tag 0400, the film's index 4, so storing order affects the bytes.
    EXPECT_EQ(kd::test::StoreObjects(built.first.get(), built.second.get()), golden);

    const TwoProgrammes loaded = LoadTwoProgrammes(golden);
    ASSERT_NE(loaded.film, nullptr);
    // Pointer equality matters here: two equal copies of the film would pass a comparison by value
    // but break the sharing.
    EXPECT_EQ(loaded.second->GetFilm(), loaded.film.get());
    // The count is not taken from the file; each loaded programme has to register itself with the
    // film again.
    EXPECT_EQ(loaded.film->GetReferences(), 2);
    EXPECT_EQ(loaded.film->RussianTitles(), Strings{"Film"});
    EXPECT_EQ(loaded.first->GetDay(), kSunday);
    EXPECT_EQ(loaded.first->GetStart(), kStart);
    EXPECT_EQ(loaded.first->GetFinish(), kStart + 6330);
    EXPECT_EQ(loaded.first->GetTitle(), "T1");
    EXPECT_EQ(loaded.first->GetChannel(), 7);
    EXPECT_EQ(loaded.first->GetMark(), 1);
    EXPECT_EQ(loaded.first->GetSource(), 0x41424344u);
    EXPECT_EQ(loaded.first->GetFlags(), CKdTopic::kVerified);
    EXPECT_EQ(loaded.first->GetConfirmations(), 2);
    EXPECT_EQ(loaded.first->GetGroupKey(), 0x01020304u);
    EXPECT_EQ(loaded.second->GetFlags(), CKdTopic::kExcluded);
    EXPECT_EQ(loaded.second->GetComment(), "ok");
    // Storing the loaded objects again must give the same bytes, which also covers fields that
    // have no check of their own above.
    EXPECT_EQ(kd::test::StoreObjects(loaded.first.get(), loaded.second.get()), golden);
}

TEST(CKdTopicTest, LoadingDropsTheDerivedState)
{
    Bytes bytes = kd::test::Hex(kTwoProgrammesOneFilm);
    // The first programme's flags byte (after its source), stored with every
    // derived bit set.
    const Bytes sourceAndFlags = kd::test::Hex("44434241 01 02");
    const auto at = std::search(bytes.begin(), bytes.end(), sourceAndFlags.begin(), sourceAndFlags.end());
    ASSERT_NE(at, bytes.end());
    // Skips the four source bytes to reach the flags byte.
    const std::size_t flags = static_cast<std::size_t>(at - bytes.begin()) + 4;
    // 0x1D is verified (0x01) plus category resolved and title analysed (together 0x0C) plus
    // genres detected (0x10).
    bytes[flags] = 0x1D;
    const TwoProgrammes loaded = LoadTwoProgrammes(bytes);
    // Only the verified bit survives. If a derived bit were kept, the programme would claim
    // results that are not in the file, and the work would not be done again.
    EXPECT_EQ(loaded.first->GetFlags(), 0x01);
    EXPECT_EQ(loaded.first->GetCategory(), -1);
    EXPECT_EQ(loaded.first->GetRussianTitle(), "");
    EXPECT_TRUE(loaded.first->GetCountries().empty());
    EXPECT_TRUE(loaded.first->GetGenres().empty());
}

TEST(CKdTopicTest, RefusesChannelsBeyondTheTables)
{
    for (const char* channel : {"0F27", "FFFF"}) { // 9999, 65535
        std::string hex = kTwoProgrammesOneFilm;
        // The search from the end finds the second programme's channel and mark; the first has
        // mark 01 and cannot match. Four hex digits are replaced, so the mark stays. The channel
        // is stored low byte first: 0F27 is 0x270F, or 9999.
        hex.replace(hex.rfind("0700 00"), 4, channel);
        EXPECT_THROW(LoadTwoProgrammes(kd::test::Hex(hex)), kd::ArchiveException) << channel;
    }
    std::string hex = kTwoProgrammesOneFilm;
    hex.replace(hex.rfind("0700 00"), 4, "0E27"); // 9998 is the last slot
    EXPECT_EQ(LoadTwoProgrammes(kd::test::Hex(hex)).second->GetChannel(), 9998);
}

TEST(CKdTopicTest, TruncatedDataFailsCleanly)
{
    // Every cut leaves objects half read or a film nobody owns; the load must
    // throw and free them, whatever their order.
    const Bytes golden = kd::test::Hex(kTwoProgrammesOneFilm);
    // Stops one byte short of the full length, because the complete data loads without an
    // exception.
    for (std::size_t size = 0; size < golden.size(); ++size) {
        const Bytes cut(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(LoadTwoProgrammes(cut), kd::ArchiveException) << size;
    }
}

TEST(CKdTopicTest, EveryHolderCountsTheFilm)
{
    CKdMovie film;
    CKdMovie other;
    {
        CKdTopic topic(kSunday, kStart, 0, "T", 1, 0, false, false);
        topic.BindFilm(&film);
        // A copy is a holder in its own right and must add its own reference, or the two
        // destructors would release the film twice for one count.
        const CKdTopic copy(topic);
        EXPECT_EQ(copy.GetFilm(), &film);
        EXPECT_EQ(film.GetReferences(), 2);
        // Rebinding releases the old film and takes the new one; the copy still holds the old
        // film, so its count falls from 2 to 1 and not to 0.
        topic.BindFilm(&other);
        EXPECT_EQ(film.GetReferences(), 1);
        EXPECT_EQ(other.GetReferences(), 1);
    }
    // Both programmes have gone out of scope, and their destructors gave back the remaining
    // references.
    EXPECT_EQ(film.GetReferences(), 0);
    EXPECT_EQ(other.GetReferences(), 0);
}

TEST(CKdTopicTest, ClearFlagsDropsTheDerivedParts)
{
    CKdTopic topic(0, 0, 0, W("Комедия \"Имя\" (США, 2001)"), 1, 0, true, false);
    // Setting a category by hand also sets the resolved flag, which is part of the 0x1D expected
    // below.
    topic.SetCategory(3);
    ASSERT_TRUE(topic.Analyse());
    ASSERT_TRUE(topic.DetectGenres());
    EXPECT_FALSE(topic.DetectGenres()); // once
    EXPECT_EQ(topic.GetFlags(), 0x1D);
    EXPECT_EQ(topic.GetRussianTitle(), W("Имя"));
    // The year 2001 from the brackets, less 1800.
    EXPECT_EQ(topic.GetYear(), 201);

    // ClearFlags returns the flags that remain: 0x1D without 0x10 is 0x0D. Only the genres go, and
    // the analysed title and year stay.
    EXPECT_EQ(topic.ClearFlags(CKdTopic::kGenresDetected), 0x0D);
    EXPECT_TRUE(topic.GetGenres().empty());
    EXPECT_EQ(topic.GetYear(), 201);
    // Each flag takes its data with it: the category returns to -1, and the title parts become
    // empty or 0. The verified flag was set from outside and remains.
    EXPECT_EQ(topic.ClearFlags(CKdTopic::kCategoryResolved | CKdTopic::kTitleAnalysed), 0x01);
    EXPECT_EQ(topic.GetCategory(), -1);
    EXPECT_EQ(topic.GetRussianTitle(), "");
    EXPECT_EQ(topic.GetYear(), 0);
    EXPECT_TRUE(topic.GetCountries().empty());
}

// Letters decide before length. A title with a Latin i or a Ukrainian letter loses to one without,
// even if it is longer; when both or neither have them, the strictly longer one wins. So "Кино"
// beats the longer "Кино i", while "Кіно і" beats "Кіно" on length.
TEST(CKdTopicTest, BetterTitle)
{
    struct Case {
        const char* mine;
        const char* other;
        bool better;
    };
    const Case cases[] = {
        {"Long name", "Short", true},
        {"Short", "Long name", false},
        {"Long title", "Short", false},        // the Latin i of "title" loses
        {"abc", "xyz", false},                 // equal lengths keep the other
        {"Кино", "Кино i", true},              // only the other has a Latin i
        {"Кино", "КINO", true},
        {"Кіно", "Кино", false},                // Ukrainian і
        {"Її", "Кино", false},
        {"Єва", "Ева", false},
        {"Кіно і", "Кіно", true},               // both have them: the longer
    };
    for (const Case& c : cases) {
        const CKdTopic topic(0, 0, 0, W(c.mine), 1, 0, false, false);
        EXPECT_EQ(topic.HasBetterTitleThan(W(c.other)), c.better) << c.mine << " / " << c.other;
    }
}

// The returned pointer tells where the text was found: the programme itself, its film, or one of
// the film's advices.
TEST(CKdTopicTest, TextSearchReachesTheFilm)
{
    CKdMovie film({W("Солярис")}, {}, {}, 0, 0);
    film.Advices().push_back(std::make_unique<CKdAdvice>(&film, 1, 5, "ocean"));
    CKdTopic topic(0, 0, 0, W("Х/ф \"Solaris\""), 1, 0, false, false);
    topic.BindFilm(&film);
    // The lower-case text finds "Solaris", so the search ignores case here.
    EXPECT_EQ(topic.MatchesText("solaris", true, true), &topic);
    EXPECT_EQ(topic.MatchesText(W("солярис"), true, true), nullptr); // titles only: the film's are not searched
    EXPECT_EQ(topic.MatchesText(W("солярис"), true, false), &film);
    // The word occurs only in the advice's comment, so the advice is returned and not the film
    // that holds it.
    EXPECT_EQ(topic.MatchesText("ocean", true, false), film.Advices()[0].get());
    EXPECT_EQ(topic.MatchesText("nothing", false, false), nullptr);
    topic.BindFilm(nullptr);
}

// Neither programme is analysed beforehand, so the comparison has to work from the raw titles
// given here.
TEST(CKdTopicTest, SameProgrammeByAnalysedTitles)
{
    CKdTopic first(0, 0, 0, W("Х/ф \"Ирония судьбы\" (СССР, 1975)"), 1, 0, false, false);
    CKdTopic second(0, 0, 0, W("Ирония судьбы"), 2, 0, false, false);
    CKdTopic third(0, 0, 0, W("Х/ф \"Ирония судьбы\" (СССР, 2007)"), 2, 0, false, false);
    // The type prefix, the quotes and the different channel do not matter, and a year known on one
    // side only is no conflict.
    EXPECT_TRUE(first.IsSameProgramme(second, 0));
    // Same name, but 1975 against 2007: two known years that differ separate the programmes.
    EXPECT_FALSE(first.IsSameProgramme(third, 0));
}

// Gives each test a kernel and a channel database that both know channel 7, under different
// titles, so the output shows which source was used.
class TopicXmlTest : public ::testing::Test {
protected:
    TopicXmlTest()
    {
        kernel.AddChannel(7, W("Канал 7"));
        kernel.AddExpert("ABCD", "Site", "<Expert Id=\"ABCD\">\n  <Title>Site</Title>\n</Expert>");
        // Programmes refer to categories by position, so SetCategory(0) means this entry, while
        // the XML writes its id 5.
        kernel.AddCategory(5, W("Спорт"), false);
        kernel.AddCategory(99, W("Прочее"), true);
        // This title and order win over the kernel's "Канал 7" as long as the entry exists.
        database.entries[7] = {W("Первый"), 3};
    }

    // A programme with every optional part except a film; tests remove parts from it to see what
    // disappears.
    std::unique_ptr<CKdTopic> News() const
    {
        // 6330 seconds are 1:45:30. The XML drops the seconds and shows a length of 01:45 and a
        // finish of 22:15.
        auto topic = std::make_unique<CKdTopic>(kSunday, kStart, kStart + 6330, W("Новости & <спорт>"), 7,
                                                FakeKernel::PackId("ABCD"), true, false);
        topic->SetMark(1);
        topic->SetConfirmations(2);
        // The outer spaces are trimmed in the XML, and the line break becomes a backslash and the
        // letter n, which keeps the comment on one line.
        topic->SetComment(W(" Первая строка\nвторая "));
        topic->SetCategory(0);
        return topic;
    }

    FakeKernel kernel;
    FakeDatabase database;
};

TEST_F(TopicXmlTest, ProgrammeWithoutFilm)
{
    const kd::test::ScopedZone zone("UTC");
    const auto topic = News();
    // The comparison covers the whole text, so attribute order, indentation and the double space
    // after Topic count too. The expert's own XML is indented to fit its new depth.
    EXPECT_EQ(U(topic->GetXml(kernel, &database, nullptr, false)),
              "<Topic  Day=\"2024-03-10\" DayOfWeek=\"7\" Start=\"2024-03-10 20:30\" Finish=\"2024-03-10 22:15\""
              " Length=\"01:45\" Rating=\"1\" Verified=\"1\" Confirmations=\"2\">\n"
              "  <Channel Id=\"7\" Order=\"3\">Первый</Channel>\n"
              "  <Title>Новости &amp; &lt;спорт&gt;</Title>\n"
              "  <Category Id=\"5\">Спорт</Category>\n"
              "  <Comment Local=\"1\">Первая строка\\nвторая</Comment>\n"
              "  <Expert Id=\"ABCD\">\n"
              "    <Title>Site</Title>\n"
              "  </Expert>\n"
              "</Topic>");
}

TEST_F(TopicXmlTest, TimesInLocalTimeKeepTheDaysDate)
{
    const auto topic = News();
    {
        const kd::test::ScopedZone zone("Europe/Moscow");
        const std::string xml = topic->GetXml(kernel, &database, nullptr, true);
        // Moscow is three hours ahead, so 20:30 becomes 23:30 and the finish falls on the 11th,
        // while Day stays on the 10th.
        EXPECT_NE(xml.find("Day=\"2024-03-10\" DayOfWeek=\"7\" Start=\"2024-03-10 23:30\" Finish=\"2024-03-11 01:15\""),
                  std::string::npos)
            << xml;
    }
    {
        // West of UTC the day's midnight is the evening before in local time;
        // the date must still be the one its weekday belongs to.
        const kd::test::ScopedZone zone("America/New_York");
        const std::string xml = topic->GetXml(kernel, &database, nullptr, true);
        // Daylight time began in New York on this date, so 20:30 UTC is 16:30. UTC midnight was
        // still 19:00 on the 9th there, and converting Day like the other times would print the
        // wrong date.
        EXPECT_NE(xml.find("Day=\"2024-03-10\" DayOfWeek=\"7\" Start=\"2024-03-10 16:30\""), std::string::npos)
            << xml;
    }
}

TEST_F(TopicXmlTest, MissingPiecesLeaveTheirElementsOut)
{
    const kd::test::ScopedZone zone("UTC");
    auto topic = News();
    // A finish of 0 means unknown; both attributes remain, but empty, because no length can be
    // worked out.
    topic->SetFinish(0);
    topic->SetChannel(8);           // no database entry and unknown to the kernel
    topic->SetSource(0);            // unknown expert
    topic->SetCategory(1);          // the catch-all
    topic->SetComment("");
    const std::string xml = U(topic->GetXml(kernel, &database, nullptr, false));
    EXPECT_NE(xml.find("Finish=\"\" Length=\"\""), std::string::npos) << xml;
    // Unlike the category, comment and expert, the channel element is written even when nothing is
    // known about it, with order 0 and no title.
    EXPECT_NE(xml.find("  <Channel Id=\"8\" Order=\"0\"></Channel>\n"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<Category"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<Comment"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<Expert"), std::string::npos) << xml;

    // A channel the database has no entry for shows the kernel's title.
    topic->SetChannel(7);
    database.entries.clear();
    EXPECT_NE(U(topic->GetXml(kernel, &database, nullptr, false)).find("<Channel Id=\"7\" Order=\"0\">Канал 7</Channel>"),
              std::string::npos);
    // Having no database at all gives the same result as having one without an entry.
    EXPECT_NE(U(topic->GetXml(kernel, nullptr, nullptr, false)).find("<Channel Id=\"7\" Order=\"0\">Канал 7</Channel>"),
              std::string::npos);
}

TEST_F(TopicXmlTest, FilmDataComesFirstAndAnalysisFillsTheGaps)
{
    const kd::test::ScopedZone zone("UTC");
    // The title alone supplies the name, genre, country and year for the first output.
    CKdTopic topic(kSunday, kLateStart, 0, W("Комедия \"Имя\" (США, 2001)"), 7, 0, false, false);
    topic.Analyse();
    topic.DetectGenres();
    FakeCatalogue catalogue;
    // Id 7 is listed twice but must appear once in the XML, at the place of its first match.
    catalogue.entries = {{W("Имя"), 7, {}}, {W("Имя"), 8, {}}, {W("Имя"), 7, {}}};
    catalogue.filmXml[7] = "<Movie Id=\"7\">\n  <Title/>\n</Movie>";
    catalogue.filmXml[8] = "<Movie Id=\"8\"/>";

    EXPECT_EQ(U(topic.GetXml(kernel, &database, &catalogue, false)),
              "<Topic  Day=\"2024-03-10\" DayOfWeek=\"7\" Start=\"2024-03-10 23:05\" Finish=\"\" Length=\"\""
              " Rating=\"0\" Verified=\"0\" Confirmations=\"0\" Year=\"2001\">\n"
              "  <Channel Id=\"7\" Order=\"3\">Первый</Channel>\n"
              "  <Title>Комедия &quot;Имя&quot; (США, 2001)</Title>\n"
              "  <Translations>\n"
              "    <Translation Russian=\"1\">ИМЯ</Translation>\n"
              "  </Translations>\n"
              "  <Genres>\n"
              "    <Genre Id=\"10\">Комедия</Genre>\n"
              "  </Genres>\n"
              "  <States>\n"
              "    <State Id=\"6\">США</State>\n"
              "  </States>\n"
              "  <Catalogue>\n"
              "    <Movie Id=\"7\">\n"
              "      <Title/>\n"
              "    </Movie>\n"
              "    <Movie Id=\"8\"/>\n"
              "  </Catalogue>\n"
              "</Topic>");
    // Without a film, the catalogue is searched with the name taken from the title and with no
    // directors.
    EXPECT_EQ(catalogue.lastTitles, Strings{W("Имя")});
    EXPECT_TRUE(catalogue.lastDirectors.empty());

    // This film has titles, a country and a year that differ from the analysis, but no genres, so
    // the output shows field by field which side was used.
    CKdMovie film({W("Имя"), W("Другое")}, {}, {4}, 199, 0);
    film.RussianDirectors() = {W("Петров, Иван")};
    film.SetComment("mine");
    topic.BindFilm(&film);
    // The film's year 1999 and country replace 2001 and США, while the genre still comes from the
    // title. The film's comment appears with Local 0 because the programme has none of its own.
    // Genres now follow States, since the gaps are filled after the film's data.
    EXPECT_EQ(U(topic.GetXml(kernel, &database, &catalogue, false)),
              "<Topic Year=\"1999\" Day=\"2024-03-10\" DayOfWeek=\"7\" Start=\"2024-03-10 23:05\" Finish=\"\""
              " Length=\"\" Rating=\"0\" Verified=\"0\" Confirmations=\"0\">\n"
              "  <Channel Id=\"7\" Order=\"3\">Первый</Channel>\n"
              "  <Title>Комедия &quot;Имя&quot; (США, 2001)</Title>\n"
              "  <Comment Local=\"0\">mine</Comment>\n"
              "  <Translations>\n"
              "    <Translation Russian=\"1\">ИМЯ</Translation>\n"
              "    <Translation Russian=\"1\">ДРУГОЕ</Translation>\n"
              "  </Translations>\n"
              "  <Credits>\n"
              "    <Director>\n"
              "      <Russian>Петров, Иван</Russian>\n"
              "    </Director>\n"
              "  </Credits>\n"
              "  <States>\n"
              "    <State Id=\"4\">Франция</State>\n"
              "  </States>\n"
              "  <Genres>\n"
              "    <Genre Id=\"10\">Комедия</Genre>\n"
              "  </Genres>\n"
              "  <Catalogue>\n"
              "    <Movie Id=\"7\">\n"
              "      <Title/>\n"
              "    </Movie>\n"
              "    <Movie Id=\"8\"/>\n"
              "  </Catalogue>\n"
              "</Topic>");
    EXPECT_EQ(catalogue.lastTitles, (Strings{W("Имя"), W("Другое")}));
    EXPECT_EQ(catalogue.lastDirectors, Strings{W("Петров, Иван")});
    // The film was declared after the programme and is destroyed first. Without this, the
    // programme's destructor would release a film that no longer exists.
    topic.BindFilm(nullptr);
}

} // namespace
