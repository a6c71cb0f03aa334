/*
 * Checks how an expert takes its identity, abilities and channels from an XML description, and how
 * that description is replaced on disk. The fixture writes small descriptions into a temporary
 * folder, and LoadModule either fills the expert completely or leaves it empty. InstallModule
 * builds on this: a staged file has to load before it takes the place of the old one, and
 * otherwise the old description stays in force. Without a loaded description, jobs end with a
 * result code and a line in the log.
 */
#include "core/CKdScriptExpert.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/text/Cp1251.h"
#include "tests/support/FileContent.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

using kd::test::W;

namespace {

// Attributes and body are inserted as they are, so callers must pass text that is already escaped,
// such as &amp; in the title. The cases for another root and for broken XML therefore do not use
// it.
std::string Site(const std::string& attributes, const std::string& body = "")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Site " + attributes + ">" + body + "</Site>\n";
}

const char* const kValidAttributes =
    "Id=\"ТВ-1\" Programs=\"1\" Announces=\"0\" Topicality=\"next week\" Debug=\"1\"";

// The channel list mixes good and bad identifiers. " 0040x" reads as 40, because leading space,
// zeros and trailing letters are tolerated. Cut to 16 bits, 65536 would become 0 and 65537 would
// become 1. The channels 5 and 6 are valid numbers in the wrong place, outside a Group.
const char* const kValidBody =
    "<Title>Сайт &amp; программа</Title><Url>http://tv.example/</Url>"
    "<Copyright>  </Copyright>"
    "<Downloads><Page/></Downloads><Parser TimeZone=\"+03:00\"/>"
    "<Channels>"
    "<Group><Channel Id=\"12\"/><Channel Id=\"7\"/><Channel Id=\"12\"/><Channel Id=\" 0040x\"/></Group>"
    "<Group><Channel Id=\"65536\"/><Channel Id=\"65537\"/><Channel Id=\"9999\"/>"
    "<Channel Id=\"9998\"/><Channel Id=\"0\"/><Channel Id=\"-3\"/><Channel Id=\"abc\"/>"
    "<Channel Id=\"99999999999999\"/><Channel/></Group>"
    "<Channel Id=\"5\"/>"
    "<Other><Channel Id=\"6\"/></Other>"
    "</Channels>";

class ScriptExpertTest : public ::testing::Test {
protected:
    // The description itself stays UTF-8, as its XML heading says; only the path is converted,
    // because the expert takes its strings in the single-byte code page.
    std::string Write(const std::string& name, const std::string& text)
    {
        return kd::Utf8ToCp1251(folder.Write(name, text).string());
    }
    // The slash at the end is needed because file names are appended to the folder directly.
    std::string Folder() const { return kd::Utf8ToCp1251(folder.Path().string()) + "/"; }

    kd::test::TempFolder folder;
};

} // namespace

TEST_F(ScriptExpertTest, ReadsTheHeadOfAValidDescription)
{
    CKdScriptExpert expert("tv.kds", "", 1, 1, 1, 0x92);
    ASSERT_TRUE(expert.LoadModule(Write("tv.kds", Site(kValidAttributes, kValidBody))));
    EXPECT_TRUE(expert.IsLoaded());
    const std::string id = W("ТВ-1");
    // The four characters are packed with the first in the highest byte. The casts to unsigned
    // char matter for the Cyrillic letters: their codes are above 0x7F, and a signed char would
    // spread ones over the bytes above it.
    EXPECT_EQ(expert.GetId(), static_cast<std::uint32_t>(static_cast<unsigned char>(id[0])) << 24 |
                                  static_cast<std::uint32_t>(static_cast<unsigned char>(id[1])) << 16 |
                                  static_cast<std::uint32_t>('-') << 8 | '1');
    EXPECT_EQ(expert.GetIdText(), id);
    // Announces is 0, so its bit is missing. The minimal description in the next test has neither
    // Downloads nor Parser and gets neither the online nor the offline bit.
    EXPECT_EQ(expert.GetDataTypes(), KD_DATA_PROGRAMS | KD_DATA_ONLINE | KD_DATA_OFFLINE);
    EXPECT_EQ(expert.GetTopicality(), 2);
    EXPECT_EQ(expert.GetLogSwitch(), 1);
    EXPECT_EQ(expert.GetTitle(), W("Сайт & программа"));
    EXPECT_EQ(expert.GetUrl(), "http://tv.example/");
    EXPECT_EQ(expert.GetCopyright(), ""); // white space only
    EXPECT_EQ(expert.GetDescription(), "");
    EXPECT_EQ(expert.GetTimeZone(), "+03:00");
    // Duplicates once; ids at or above 9999 would alias real channels when
    // cut to 16 bits, so they are dropped like 0 and negatives; only channels
    // of a Group directly under Channels count.
    EXPECT_EQ(expert.GetChannels(), (std::vector<std::uint16_t>{12, 7, 40, 9998}));
    EXPECT_TRUE(expert.ServesChannel(9998));
    // Channel 1 would be served if 65537 had been cut to 16 bits before the range check.
    EXPECT_FALSE(expert.ServesChannel(1));
    EXPECT_FALSE(expert.IsResting());
    LoadedFileList files;
    ReviewPageList pages;
    EXPECT_EQ(expert.LoadReviews(ReviewsJob{}, pages), KD_RESULT_ERROR);
}

// Id, Programs, Announces and Topicality are enough to load, and whatever is left out reads as
// empty or 0. "ABCD" packs to 0x41424344.
TEST_F(ScriptExpertTest, MinimalDescriptionHasNoOptionalParts)
{
    CKdScriptExpert expert;
    ASSERT_TRUE(expert.LoadModule(
        Write("min.kds", Site("Id=\"ABCD\" Programs=\"0\" Announces=\"1\" Topicality=\"this day\""))));
    EXPECT_EQ(expert.GetId(), 0x41424344u);
    EXPECT_EQ(expert.GetDataTypes(), KD_DATA_ANNOUNCES);
    EXPECT_EQ(expert.GetTopicality(), 0);
    EXPECT_EQ(expert.GetLogSwitch(), 0);
    EXPECT_EQ(expert.GetTitle(), "");
    EXPECT_EQ(expert.GetTimeZone(), "");
    EXPECT_TRUE(expert.GetChannels().empty());

    const struct {
        const char* topicality;
        std::uint8_t value;
    } topicalities[] = {{"this day", 0}, {"this week", 1}, {"next week", 2}, {"next weeks", 3}, {"this month", 4}};
    // The same expert loads one description after another, so each load must replace the
    // topicality of the one before. Debug is present but empty here, which is accepted.
    for (const auto& t : topicalities) {
        ASSERT_TRUE(expert.LoadModule(Write(
            "t.kds", Site(std::string("Id=\"ABCD\" Programs=\"1\" Announces=\"1\" Debug=\"\" Topicality=\"") +
                          t.topicality + "\""))))
            << t.topicality;
        EXPECT_EQ(expert.GetTopicality(), t.value);
    }
}

// Each row breaks one thing in a description that would otherwise load. The identifier needs
// exactly four characters, Programs and Announces take 0 or 1, and the topicality words must match
// in case. An empty Announces is refused although an empty Debug is not.
TEST_F(ScriptExpertTest, RejectsBrokenDescriptionsAndForgetsTheOldOne)
{
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"three characters", Site("Id=\"ABC\" Programs=\"1\" Announces=\"1\" Topicality=\"this day\"")},
        {"five characters", Site("Id=\"ABCDE\" Programs=\"1\" Announces=\"1\" Topicality=\"this day\"")},
        {"no id", Site("Programs=\"1\" Announces=\"1\" Topicality=\"this day\"")},
        {"no programs", Site("Id=\"ABCD\" Announces=\"1\" Topicality=\"this day\"")},
        {"programs 2", Site("Id=\"ABCD\" Programs=\"2\" Announces=\"1\" Topicality=\"this day\"")},
        {"empty announces", Site("Id=\"ABCD\" Programs=\"1\" Announces=\"\" Topicality=\"this day\"")},
        {"no topicality", Site("Id=\"ABCD\" Programs=\"1\" Announces=\"1\"")},
        {"topicality case", Site("Id=\"ABCD\" Programs=\"1\" Announces=\"1\" Topicality=\"This day\"")},
        {"debug yes", Site("Id=\"ABCD\" Programs=\"1\" Announces=\"1\" Topicality=\"this day\" Debug=\"yes\"")},
        {"other root", "<Page Id=\"ABCD\" Programs=\"1\" Announces=\"1\" Topicality=\"this day\"/>"},
        {"not XML", "<Site Id=\"ABCD\""},
    };
    for (const auto& c : cases) {
        CKdScriptExpert expert;
        // A good description is loaded first, so the empty values below prove that the failed load
        // cleared them and that they were not simply never set.
        ASSERT_TRUE(expert.LoadModule(Write("good.kds", Site(kValidAttributes, kValidBody))));
        EXPECT_FALSE(expert.LoadModule(Write("bad.kds", c.text))) << c.what;
        EXPECT_FALSE(expert.IsLoaded()) << c.what;
        EXPECT_EQ(expert.GetId(), 0u) << c.what;
        EXPECT_EQ(expert.GetDataTypes(), 0) << c.what;
        EXPECT_EQ(expert.GetTitle(), "") << c.what;
        EXPECT_TRUE(expert.GetChannels().empty()) << c.what;
        EXPECT_EQ(expert.GetTimeZone(), "") << c.what;
    }
    CKdScriptExpert expert;
    // A missing file and an empty path must give false, not an exception.
    EXPECT_FALSE(expert.LoadModule(Folder() + "missing.kds"));
    EXPECT_FALSE(expert.LoadModule(""));
}

TEST_F(ScriptExpertTest, WithoutADescriptionNothingRuns)
{
    CKdScriptExpert expert("tv.kds", "", 1, 1, 1, 0x92);
    // Set by hand, since no description with Debug set to 1 is loaded here.
    expert.SetLogSwitch(1);
    // One entry for each channel and day, 1 x 2. The job keeps only a pointer to the matrix, so it
    // has to live until LoadPrograms returns.
    const std::vector<std::uint8_t> matrix(2, 0);
    ProgramsJob job;
    job.channels = {1};
    job.dayCount = 2;
    job.statusMatrix = &matrix;
    job.logFolder = Folder();
    LoadedFileList files;
    EXPECT_EQ(expert.LoadPrograms(job, files), KD_RESULT_MISSING);
    // No kernel is passed, so the check for a description must come before anything that needs
    // one.
    EXPECT_EQ(expert.RecogniseFile(nullptr, "page", Folder() + "out.txt", Folder(), {}), KD_RESULT_MISSING);
    EXPECT_TRUE(files.IsEmpty());

    // The log is named after the module, tv.kds giving tv.log. Both calls were given the same
    // folder and both entries are found, so the second call must add to the file and not start it
    // again.
    const std::string lines = kd::test::ReadText(folder.Path() / "tv.log");
    EXPECT_NE(lines.find(W(" => Начинаем загружать телепрограммы и анонсы.\nОшибка: Отсутствует модуль загрузки.\n")),
              std::string::npos)
        << kd::test::U(lines);
    EXPECT_NE(lines.find(W(" => Начинаем распознавать файл.\nОшибка: Отсутствует модуль распознавания.\n")),
              std::string::npos)
        << kd::test::U(lines);
    // The exit line must be absent, because neither job got past its check for a module.
    EXPECT_EQ(lines.find(W("Выход:")), std::string::npos);
}

// Goes through a refused update, a successful one and a first install. In each the staged file is
// gone or moved afterwards, and no .old copy remains.
TEST_F(ScriptExpertTest, InstallReplacesTheDescriptionOrRollsBack)
{
    const std::filesystem::path target = folder.Write("tv.kds", Site(kValidAttributes, kValidBody));
    const std::time_t oldTime = 1600000000;
    struct timespec times[2] = {{oldTime, 0}, {oldTime, 0}};
    // The old file gets a fixed time in the past, so the time read after the update can be told
    // apart from that of the newly written file.
    ASSERT_EQ(::utimensat(AT_FDCWD, target.c_str(), times, 0), 0);

    CKdScriptExpert expert("tv.kds", "", 1, 1, 1, 0x92);
    ASSERT_TRUE(expert.LoadModule(kd::Utf8ToCp1251(target.string())));

    // A staged description that does not load leaves the old one in place.
    folder.Write("tv.new", Site("Id=\"XY\" Programs=\"1\" Announces=\"1\" Topicality=\"this day\""));
    // The identifier has two characters, so the staged file fails to load. The expert must then
    // still hold the old description and its old module name, and the rejected file is removed.
    EXPECT_FALSE(expert.InstallModule("tv.new", Folder(), true));
    EXPECT_TRUE(expert.IsLoaded());
    EXPECT_EQ(expert.GetIdText(), W("ТВ-1"));
    EXPECT_EQ(expert.GetModuleName(), "tv.kds");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "tv.old"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "tv.new"));

    folder.Write("tv.new", Site("Id=\"NEW1\" Programs=\"1\" Announces=\"1\" Topicality=\"this month\""));
    EXPECT_TRUE(expert.InstallModule("tv.new", Folder(), true));
    EXPECT_EQ(expert.GetIdText(), "NEW1");
    // After this install the expert goes by the staged name, while the first install further down,
    // made with false, keeps fresh.kds.
    EXPECT_EQ(expert.GetModuleName(), "tv.new");
    // The time belongs to the replaced file, not to the one just installed.
    EXPECT_EQ(expert.GetOwnModuleTime(), oldTime);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "tv.old"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "tv.new"));

    // A first install has no replaced file: module time 0.
    folder.Write("fresh.new", Site("Id=\"FRSH\" Programs=\"1\" Announces=\"1\" Topicality=\"this day\""));
    CKdScriptExpert fresh("fresh.kds", "", 1, 1, 1, 0x92);
    fresh.SetModuleTime(5);
    EXPECT_TRUE(fresh.InstallModule("fresh.new", Folder(), false));
    EXPECT_EQ(fresh.GetModuleName(), "fresh.kds");
    EXPECT_EQ(fresh.GetOwnModuleTime(), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "fresh.kds"));

    // Names from outside never leave the folder.
    for (const char* name : {"../tv.new", "sub/tv.new", "..", ""})
        EXPECT_FALSE(expert.InstallModule(name, Folder(), true)) << name;
}
