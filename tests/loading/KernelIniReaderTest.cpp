/*
 * Runs KernelIniReader over small ini texts and checks what lands in a CKdKernel, which lines
 * reach the sink and what is asked of the host. Check only scans a file and counts, while Read
 * fills kernel_ and turns to FakeHost for module downloads, the version check and cancellation.
 * Changes to experts that exist already wait in kernel_ until HandOver passes it to current_, so
 * the tests look at those objects after that call.
 */
#include "loading/KernelIniReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "core/CKdBinaryExpert.h"
#include "core/CKdKernel.h"
#include "core/CKdScriptExpert.h"
#include "loading/KernelIniHost.h"
#include "platform/jobs/CKdException.h"
#include "tests/loading/RecordingLineSink.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::U;
using kd::test::W;
using ::testing::ElementsAre;

// Answers the reader from preset values and logs its calls. Left as it is, it reports success,
// keeps module times as they came and cancels nothing.
class FakeHost : public KernelIniHost {
public:
    bool DownloadExpertModule(const std::string& archiveName, std::time_t& moduleTime) override
    {
        // Logged before the failure test and before the time changes, so a refused archive appears
        // too, and the number is the time the reader passed in, as in "ORVELO.zip@1000".
        downloads.push_back(archiveName + "@" + std::to_string(moduleTime));
        if (failing.count(archiveName) != 0)
            return false;
        // The lookup minds case, so keys must be spelt as in the File line. Without an entry the
        // time stays as it came, which the reader takes for a module that is current.
        if (const auto found = newTimes.find(archiveName); found != newTimes.end())
            moduleTime = found->second;
        return true;
    }
    bool CheckAppVersion(const std::optional<std::string>& ini, const std::optional<std::string>& app) override
    {
        // A value absent from the file is logged as "-": a header with AppVersion=x alone gives
        // "-|x".
        versions.push_back(ini.value_or("-") + "|" + app.value_or("-"));
        return versionOk;
    }
    // Raised once the reader has asked this many times.
    bool Cancelled() const override { return cancelAfter >= 0 && asked++ >= cancelAfter; }

    std::vector<std::string> downloads;
    std::set<std::string> failing;
    std::map<std::string, std::time_t> newTimes;
    std::vector<std::string> versions;
    bool versionOk = true;
    // Negative turns cancelling off. With 2 the first two questions get no and the third gets yes,
    // since asked is compared before it grows.
    int cancelAfter = -1;
    mutable int asked = 0;
};

class KernelIniReaderTest : public ::testing::Test {
protected:
    std::filesystem::path Ini(const std::string& utf8) { return temp_.Write("kadrum.ini", W(utf8)); }

    bool Check(const std::string& utf8, long takenOver = 0) { return KernelIniReader::Check(Ini(utf8), takenOver, sink_); }
    bool Read(const std::string& utf8)
    {
        // The reader is new for each call, but kernel, experts, sink and host live as long as the
        // test, so the results of two Read calls add up.
        KernelIniReader reader(kernel_, handled_, sink_, host_);
        return reader.Read(Ini(utf8));
    }
    // The user-interface thread takes the read kernel over.
    void HandOver() { ASSERT_TRUE(current_.ReplaceWith(kernel_)); }
    std::vector<std::string> ChannelTitles() const
    {
        std::vector<std::string> titles;
        for (const auto& channel : kernel_.GetChannels())
            titles.push_back(U(channel->GetTitle()));
        return titles;
    }

    kd::test::TempFolder temp_{"kadrum-ini"};
    CKdKernel current_;
    CKdKernel kernel_;
    // Collects the experts that were updated or created; entries that fail or are passed over add
    // nothing.
    std::vector<std::shared_ptr<CKdExpert>> handled_;
    kd::test::RecordingLineSink sink_;
    FakeHost host_;
};

// Ends with an empty line, which closes the header, so entries can be appended directly.
const std::string kHead = "# published by the server\n[Kadrum IniFile]\nIniVersion=7\nAppVersion=3.0\n\n";

// The posted number is the experts taken over, plus one, plus the [Expert] entries: with 2 taken
// over the complete text gives 2 + 1 + 2 = 5, and its [Zone] adds nothing. A text without its end
// is refused yet still posts a number, while one that fails at the header posts none.
TEST_F(KernelIniReaderTest, CheckWantsTheHeaderAndTheEndAndCountsExperts)
{
    struct Case {
        const char* what;
        std::string text;
        bool valid;
        std::vector<std::string> posted;
    };
    const std::string experts = "[Expert]\nTitle=A\n\n[Zone]\nZNID=1\nTitle=Z\n\n[Expert]\nTitle=B\n\n";
    // An [End] counts only after an empty line. Directly under [Zone] it belongs to that entry's
    // body, so the text has no end.
    const Case cases[] = {
        {"complete", kHead + experts + "[End]\n", true, {"NUM_ENRTIES=5"}},
        {"CR LF lines", "[Kadrum IniFile]\r\n\r\n[Expert]\r\n\r\n[End]\r\n", true, {"NUM_ENRTIES=4"}},
        {"no end", kHead + experts, false, {"NUM_ENRTIES=5"}},
        {"end inside a body", kHead + "[Zone]\n[End]\n", false, {"NUM_ENRTIES=3"}},
        {"repeated empty lines before the end", kHead + "[Zone]\nZNID=1\n\n\n\n[End]\n", true, {"NUM_ENRTIES=3"}},
        {"leading empty line", "\n" + kHead + "[End]\n", false, {}},
        {"no header", "# only\n[Zone]\n\n[End]\n", false, {}},
        {"header in other case", "[kadrum inifile]\n\n[End]\n", false, {}},
        {"empty file", "", false, {}},
    };
    for (const Case& c : cases) {
        kd::test::RecordingLineSink sink;
        EXPECT_EQ(KernelIniReader::Check(Ini(c.text), 2, sink), c.valid) << c.what;
        EXPECT_EQ(sink.Lines(), c.posted) << c.what;
    }
    EXPECT_FALSE(KernelIniReader::Check(temp_.Path() / "missing.ini", 0, sink_));
}

TEST_F(KernelIniReaderTest, ReadsEveryKindOfEntry)
{
    // Faulty entries stand among good ones to show that a bad entry is dropped alone and reading
    // goes on. Within an entry a repeated key overwrites the earlier value, and an unknown key
    // does not cost the channel.
    ASSERT_TRUE(Read(kHead +
                     "[Banner]\nPlacement=Overview\nBody=<b>Новости</b>\n\n"
                     "[Banner]\nPlacement=elsewhere\nBody=x\n\n"
                     "[Zone]\nZNID=2\nTitle=Москва\n# a remark\nTitle=Россия\n\n"
                     "[Zone]\nZNID=x\nTitle=Broken\n\n"
                     "[Category]\nCTID=3\nTitle=Кино\nFullTitle=Художественные фильмы\nInclude=фильм;кино\n\n"
                     "[Category]\nCTID=4\nTitle=Спорт\nFullTitle=Спорт\n\n"
                     "[Category]\nCTID=300\nTitle=Big\nFullTitle=Big\nInclude=a\n\n"
                     "[Channel]\nCHID=5\nTitle=Первый канал\nZone=2\nCategory=3\nChildren=6,7\nUnknown=1\n\n"
                     "[Adviser]\nADID=12\nName=Критик\nTitle=Обзор\nDescription=Советы\n\n"
                     "[Adviser]\nADID=13\nName=NoTitle\nDescription=x\n\n"
                     "[End]\n"));
    EXPECT_THAT(host_.versions, ElementsAre("7|3.0"));
    EXPECT_TRUE(sink_.Lines().empty());

    EXPECT_EQ(U(kernel_.GetBanner(CKdKernel::Banner::Overview)), "<b>Новости</b>");
    ASSERT_EQ(kernel_.GetZones().size(), 1u); // the later title wins, the bad id is dropped
    EXPECT_EQ(U(kernel_.GetZones()[0]->GetTitle()), "Россия");

    const auto& categories = kernel_.GetCategories();
    ASSERT_EQ(categories.size(), 2u); // without Include and with a too large id they are dropped
    EXPECT_EQ(categories[0]->GetId(), 3);
    EXPECT_EQ(categories[0]->GetOrder(), 0);
    EXPECT_EQ(categories[0]->GetInclude().size(), 2u);
    // The reader adds this category itself after those of the file, so one valid category in the
    // file makes two here.
    EXPECT_EQ(categories[1]->GetId(), CKdCategory::kUndefinedId);
    EXPECT_EQ(U(categories[1]->GetTitle()), "(неопределённая)");
    EXPECT_EQ(categories[1]->GetOrder(), 1);

    ASSERT_EQ(kernel_.GetChannels().size(), 1u);
    const CKdChannel& channel = *kernel_.GetChannels()[0];
    EXPECT_EQ(channel.GetId(), 5);
    EXPECT_EQ(channel.GetZone(), 2);
    EXPECT_EQ(channel.GetCategory(), 3);
    EXPECT_EQ(channel.GetAvailable(), 1u);
    EXPECT_THAT(channel.GetChildren(), ElementsAre(6, 7));

    ASSERT_EQ(kernel_.GetAdvisers().size(), 1u);
    EXPECT_EQ(kernel_.GetAdvisers()[0]->GetId(), 12u);
}

// Eleven entries go in and five come out. An empty optional field falls back to a default
// (Available to 1, Category to 0), while a Category that is no number, a missing zone or an id out
// of range drops the whole channel. Id 9998 is still accepted; 9999 fails both as a channel and as
// a child.
TEST_F(KernelIniReaderTest, ChannelsAreOrderedByTitleAndCheckedFieldByField)
{
    ASSERT_TRUE(Read(kHead +
                     "[Channel]\nCHID=1\nTitle=Beta\nZone=1\nAvailable=\n\n"
                     "[Channel]\nCHID=2\nTitle=Alpha\nZone=1\nAvailable=0\n\n"
                     "[Channel]\nCHID=3\nTitle=Gamma\nZone=1\nCategory=\n\n"
                     "[Channel]\nCHID=4\nTitle=Alpha\nZone=1\n\n"
                     "[Channel]\nCHID=5\nTitle=Zero child\nZone=1\nChildren=5,0\n\n"
                     "[Channel]\nCHID=9999\nTitle=Out of range\nZone=1\n\n"
                     "[Channel]\nCHID=9998\nTitle=Last id\nZone=1\n\n"
                     "[Channel]\nCHID=6\nTitle=Far child\nZone=1\nChildren=7,9999\n\n"
                     "[Channel]\nCHID=7\nTitle=Bad category\nZone=1\nCategory=x\n\n"
                     "[Channel]\nCHID=8\nTitle=No zone\n\n"
                     "[Channel]\nCHID=-8\nTitle=Negative\nZone=1\n\n"
                     "[End]\n"));
    EXPECT_THAT(ChannelTitles(), ElementsAre("Alpha", "Alpha", "Beta", "Gamma", "Last id"));
    const auto& channels = kernel_.GetChannels();
    EXPECT_EQ(channels[0]->GetId(), 2); // equal titles keep their file order
    EXPECT_EQ(channels[0]->GetAvailable(), 0u);
    EXPECT_EQ(channels[1]->GetId(), 4);
    EXPECT_EQ(channels[2]->GetAvailable(), 1u);
    EXPECT_EQ(channels[3]->GetCategory(), 0);
}

TEST_F(KernelIniReaderTest, ExpertEntriesUpdateCreateOrFail)
{
    // Entries find known experts by module name, whatever the case or extension: ORVELO.zip
    // matches orvelo.dll, and tvsite.zip matches tvsite.kds.
    auto known = std::make_shared<CKdBinaryExpert>("orvelo.dll", "old", 5, 1, 1, 0x92);
    known->SetModuleTime(1000);
    auto site = std::make_shared<CKdScriptExpert>("tvsite.kds", "", 3, 1, 1, 0x92);
    kernel_.GetExperts() = {known, site};
    host_.newTimes["ORVELO.zip"] = 2000;
    host_.newTimes["Kinorev.zip"] = 3000;
    host_.failing.insert("broken.zip");

    // Of the ten experts two are updated, two created and four refused with an error line. The
    // other two, with an unknown extension and with a rating of 0, are passed over without a line
    // or a download.
    ASSERT_TRUE(Read(kHead + "[Zone]\nZNID=1\nTitle=Z\n\n"
                     "[Expert]\nTitle=Orvelo\nComment=Отзывы\nRating=2\nReliable=No\nFile=ORVELO.zip\nCommon=No\n"
                     "Connection=Normal/None/Unlimited\n\n"
                     "[Expert]\nTitle=Site\nRating=1\nFile=tvsite.zip\nConnection=None/None/None\n\n"
                     "[Expert]\nTitle=Kinorev\nRating=9\nFile=Kinorev.zip\nConnection=Normal/Normal/Normal\n\n"
                     "[Expert]\nTitle=Script\nRating=4\nFile=newsite.kds\nReliable=Yes\nConnection=Normal/Normal/Normal\n\n"
                     "[Expert]\nTitle=Other\nRating=4\nFile=other.txt\nConnection=Normal/Normal/Normal\n\n"
                     "[Expert]\nTitle=Withdrawn\nRating=0\nFile=gone.zip\nConnection=Normal/Normal/Normal\n\n"
                     "[Expert]\nTitle=Lower yes\nRating=4\nFile=a.zip\nReliable=yes\nConnection=Normal/Normal/Normal\n\n"
                     "[Expert]\nTitle=Two words\nRating=4\nFile=b.zip\nConnection=Normal/Normal\n\n"
                     "[Expert]\nTitle=Path\nRating=4\nFile=../evil.zip\nConnection=Normal/Normal/Normal\n\n"
                     "[Expert]\nTitle=Broken\nRating=4\nFile=broken.zip\nConnection=Normal/Normal/Normal\n\n"
                     "[End]\n"));
    HandOver();

    // Updated in place, and its module fetched from the later module time.
    EXPECT_EQ(known->GetRating(), 2);
    EXPECT_EQ(known->GetReliable(), 0);
    EXPECT_EQ(known->GetCommon(), 0);
    // The three words set bits that are combined. None/None/None gives 0 below, so None adds no
    // bit in any place.
    EXPECT_EQ(known->GetConnectionPolicy(), 0x002 | 0x100);
    EXPECT_EQ(U(known->GetComment()), "Отзывы");
    EXPECT_EQ(known->GetServerModuleTime(), 2000);
    // A site description is updated but fetches nothing.
    EXPECT_EQ(site->GetRating(), 1);
    EXPECT_EQ(site->GetConnectionPolicy(), 0);
    // Faulty entries are refused before the host is asked, so the path, the lower-case yes and the
    // two-word connection cause no download.
    EXPECT_THAT(host_.downloads, ElementsAre("ORVELO.zip@1000", "Kinorev.zip@0", "broken.zip@0"));

    // Sorted by rating, highest first; the created ones joined the handled ones.
    std::vector<std::string> modules;
    for (const auto& expert : current_.GetExperts())
        modules.push_back(expert->GetModuleName() + ":" + std::to_string(expert->GetRating()));
    EXPECT_THAT(modules, ElementsAre("Kinorev.dll:9", "newsite.kds:4", "orvelo.dll:2", "tvsite.kds:1"));
    EXPECT_EQ(current_.GetExperts()[0]->GetServerModuleTime(), 3000);
    EXPECT_NE(dynamic_cast<CKdBinaryExpert*>(current_.GetExperts()[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<CKdScriptExpert*>(current_.GetExperts()[1].get()), nullptr);
    EXPECT_EQ(handled_.size(), 4u);

    // Lower-case yes, two words, a path and a failed download: four errors.
    EXPECT_THAT(sink_.Lines(), ElementsAre("Загружаем модуль ORVELO...", "<0>", "Загружаем модуль KINOREV...",
                                           "...произошла ошибка!", "...произошла ошибка!", "...произошла ошибка!",
                                           "Загружаем модуль BROKEN...", "...произошла ошибка!"));
}

TEST_F(KernelIniReaderTest, UnchangedModuleIsReportedCurrent)
{
    auto known = std::make_shared<CKdBinaryExpert>("orvelo.dll", "", 5, 1, 1, 0x92);
    kernel_.GetExperts() = {known};
    // This text has no [End] and no closing empty line: Read, unlike Check, does without the end
    // and still takes the last entry.
    ASSERT_TRUE(Read(kHead + "[Expert]\nTitle=Orvelo\nRating=5\nFile=orvelo.zip\nConnection=Normal/Normal/Normal\n"));
    EXPECT_THAT(sink_.Lines(),
                ElementsAre("Загружаем модуль ORVELO...", "<0>", "...модуль в обновлении не нуждается!"));
    HandOver();
    EXPECT_EQ(known->GetServerModuleTime(), 0);
}

TEST_F(KernelIniReaderTest, WrongHeaderOrVersionFailure)
{
    // The leading empty line makes Read give up before the host is asked, as the single version
    // logged below shows. Even the category that the reader adds itself is absent.
    EXPECT_FALSE(Read("\n" + kHead + "[Zone]\nZNID=1\nTitle=Z\n\n[End]\n"));
    EXPECT_TRUE(kernel_.GetZones().empty());
    EXPECT_TRUE(kernel_.GetCategories().empty());

    host_.versionOk = false;
    // A refused version costs an error line only: Read goes on, returns true and keeps the zone.
    EXPECT_TRUE(Read("[Kadrum IniFile]\nAppVersion=x\n\n[Zone]\nZNID=1\nTitle=Z\n"));
    EXPECT_THAT(host_.versions, ElementsAre("-|x"));
    EXPECT_THAT(sink_.Lines(), ElementsAre("...произошла ошибка!"));
    EXPECT_EQ(kernel_.GetZones().size(), 1u);
}

TEST_F(KernelIniReaderTest, CancelStopsTheReadingBetweenEntries)
{
    // The question comes before each entry: two answers of no let zones A and B in, and the third
    // ends Read with an exception. What was read stays in the kernel, so a caller that catches it
    // must not take that kernel for whole.
    host_.cancelAfter = 2;
    EXPECT_THROW(Read(kHead + "[Zone]\nZNID=1\nTitle=A\n\n[Zone]\nZNID=2\nTitle=B\n\n[Zone]\nZNID=3\nTitle=C\n\n"
                              "[Zone]\nZNID=4\nTitle=D\n\n[End]\n"),
                 kd::CKdException);
    EXPECT_EQ(kernel_.GetZones().size(), 2u);
}

TEST_F(KernelIniReaderTest, AFileBeyondTheCapIsNotRead)
{
    const std::string body = "[Kadrum IniFile]\n\n[Zone]\nZNID=1\nTitle=Z\n\n[End]\n";
    // A file of exactly kMaxFileBytes is read; one byte more is refused by Check and Read alike.
    for (const std::uintmax_t size : {KernelIniReader::kMaxFileBytes, KernelIniReader::kMaxFileBytes + 1}) {
        // Comment lines fill the file up to the size.
        std::string text(size - body.size(), '#');
        for (std::size_t at = 1000; at < text.size(); at += 1000)
            text[at] = '\n';
        // The filler must end its line, or the header would become the tail of a remark and the
        // file would fail for that reason instead.
        text.back() = '\n';
        const auto file = temp_.Write("kadrum.ini", text + body);
        const bool withinCap = size <= KernelIniReader::kMaxFileBytes;
        kd::test::RecordingLineSink sink;
        EXPECT_EQ(KernelIniReader::Check(file, 0, sink), withinCap) << size;
        CKdKernel kernel;
        KernelIniReader reader(kernel, handled_, sink, host_);
        EXPECT_EQ(reader.Read(file), withinCap) << size;
        EXPECT_EQ(kernel.GetZones().size(), withinCap ? 1u : 0u) << size;
    }
}

TEST_F(KernelIniReaderTest, DemoIniFileReadsWholeAndRoundTrips)
{
    // Uses the data file of the source tree, so the counts below have to follow when that file
    // changes.
    const std::filesystem::path demo = std::filesystem::path(KADRUM_SOURCE_DIR) / "data/kernel/kadrum.ini";
    ASSERT_TRUE(KernelIniReader::Check(demo, 0, sink_));
    KernelIniReader reader(kernel_, handled_, sink_, host_);
    ASSERT_TRUE(reader.Read(demo));
    EXPECT_THAT(sink_.Lines(), ::testing::Not(::testing::Contains("...произошла ошибка!")));
    EXPECT_EQ(kernel_.GetChannels().size(), 22u);
    EXPECT_EQ(kernel_.GetExperts().size(), 4u);

    const std::filesystem::path file = temp_.Path() / "Kadrum.krn";
    ASSERT_TRUE(kernel_.WriteFile(file));
    const auto read = CKdKernel::ReadFile(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetZones().size(), kernel_.GetZones().size());
    EXPECT_EQ(read->GetChannels().size(), kernel_.GetChannels().size());
    EXPECT_EQ(U(read->GetChannels()[0]->GetTitle()), "78");
}

// The parts are numbers, not text: "10.02" yields minor 2, and 3.9 is below 4.0 because the major
// part decides first. Anything but two unsigned numbers around one point, a leading blank
// included, yields no version.
TEST(KernelIniVersion, MajorPointMinor)
{
    using Version = KernelIniReader::Version;
    EXPECT_EQ(KernelIniReader::ParseVersion("3.1"), (Version{3, 1}));
    EXPECT_EQ(KernelIniReader::ParseVersion("10.02"), (Version{10, 2}));
    for (const char* bad : {"3", "3.", ".1", "3.1.2", "a.b", "-3.1", "3.-1", " 3.1", ""})
        EXPECT_FALSE(KernelIniReader::ParseVersion(bad)) << bad;
    EXPECT_LT((Version{3, 9}), (Version{4, 0}));
}

} // namespace
