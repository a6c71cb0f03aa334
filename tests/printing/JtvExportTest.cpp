// The JTV export: the bytes of a pair, the 16-bit limits, the file names,
// which programmes a channel's pair takes, failures, and a pair read back
// by the program's own import from an archive dropped into Incoming/.

#include "printing/JtvExport.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <filesystem>
#include <sstream>

#include "tests/loading/IncomingArchiveFixture.h"
#include "tests/printing/ExportFixture.h"
#include "tests/printing/ImportBack.h"
#include "tests/support/FileContent.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace printing_test;
using kd::test::U;
namespace fs = std::filesystem;

// Gives two lowercase digits per byte, high half first, so the byte 0x1a becomes "1a". The casts
// matter where char is signed: a Cyrillic CP1251 byte would be negative there and index outside
// the digits.
std::string Hex(std::string_view bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        hex += digits[static_cast<unsigned char>(c) >> 4];
        hex += digits[static_cast<unsigned char>(c) & 0xF];
    }
    return hex;
}

// Output paths go into ExportParams as CP1251 text, while the tests build them as UTF-8 paths.
// Assigning path.string() directly would garble Cyrillic names.
std::string PathText(const fs::path& path) { return kd::Utf8ToCp1251(path.string()); }

// The process may hold this many more files open than it holds now, while
// the object lives.
class OpenFilesLimit {
public:
    // Lowers only the soft limit and keeps the hard one, since an unprivileged process may raise
    // its soft limit again only up to the hard limit. That is what lets the destructor restore the
    // old value.
    explicit OpenFilesLimit(std::size_t more)
    {
        getrlimit(RLIMIT_NOFILE, &before_);
        // The iterator's own descriptor is among those it lists.
        const auto open = static_cast<rlim_t>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
        // Starts from the saved pair so that rlim_max goes back to the system unchanged.
        rlimit lowered = before_;
        lowered.rlim_cur = open + more;
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~OpenFilesLimit() { setrlimit(RLIMIT_NOFILE, &before_); }
    // A copy would restore the old limit when it died, while the first object still counted on the
    // lowered one.
    OpenFilesLimit(const OpenFilesLimit&) = delete;
    OpenFilesLimit& operator=(const OpenFilesLimit&) = delete;

private:
    // The limits as they were before the constructor lowered them. The destructor writes them
    // back, so this must be filled before the first setrlimit.
    rlimit before_ {};
};

// The texts of a channel's pair, one per line.
std::string Texts(const JtvPair& pair)
{
    // Decodes the pair from its index and data bytes instead of asking the pair for its texts, so
    // callers compare what a reader of the two files would get. The texts stay in CP1251 in the
    // pair and are turned into UTF-8 here.
    std::vector<JtvPair::Entry> entries;
    EXPECT_TRUE(JtvPair::Read(pair.IndexBytes(), pair.DataBytes(), entries));
    std::string texts;
    for (const JtvPair::Entry& entry : entries)
        texts += U(entry.text) + "\n";
    return texts;
}

// Fixes the binary layout of both files. The three texts differ in length, so each offset in the
// index can be checked against the lengths before it.
TEST(JtvExportTest, APairOfThreeProgrammesByteForByte)
{
    const kd::test::ScopedZone zone("Europe/Moscow");
    CKdBase base;
    base.Locales().push_back(std::make_unique<CKdLocale>(5, W("Канал"), 0, true, 0));
    const std::time_t day = DayOf(2024, 1, 1);
    kd::test::AddTopic(base, day, At(day, 6, 0), 5, "Abcdefghij");
    kd::test::AddTopic(base, day, At(day, 7, 0), 5, W("Пятью"));
    // The 59 extra seconds must vanish: the index below holds 08:00:00 for this programme.
    kd::test::AddTopic(base, day, At(day, 8, 0) + 59, 5, W("Семь123"));
    const auto kernel = MakeExportKernel();
    ExportParams params;
    params.Base = &base;
    params.Kernel = kernel.get();
    params.FirstDay = params.LastDay = day;
    params.ModeIndex = 0;

    std::ostringstream index;
    std::ostringstream data;
    ASSERT_TRUE(WriteJtvFiles(index, data, params, 5));
    // The index is little-endian: a two-byte count, then twelve bytes per programme, made of two
    // zero bytes, an eight-byte file time and a two-byte offset into the data. The offsets follow
    // from the 26-byte heading and a two-byte length before each text: 0x1a is 26, 0x26 is 26 + 2
    // + 10 = 38, and 0x2d is 38 + 2 + 5 = 45.
    EXPECT_EQ(Hex(index.str()),
              "0300"
              "0000003024c1773cda011a00"
              "00000098e822803cda012600"
              "00000000ad84883cda012d00");
    // The length before a text takes two bytes, low byte first. The lengths here are below 256, so
    // the second byte is zero. They count CP1251 bytes, one per letter, which is why "Пятью" has
    // 5.
    const auto length = [](char bytes) { return std::string {bytes, '\0'}; };
    EXPECT_EQ(data.str(), "JTV 3.x TV Program Data\n\n\n" + length(10) + "Abcdefghij" + length(5) + W("Пятью") + length(7) +
                              W("Семь123"));
    // The file time counts 100-nanosecond steps from 1601 and encodes the wall-clock reading as if
    // it were UTC. This value is midnight of 1 January 2024 with no shift, although Moscow is
    // three hours ahead.
    EXPECT_EQ(JtvPair::FileTimeOf(DayOf(2024, 1, 1)), 0x01DA3C457689C000u);

    // One stream can serve as both files here, because a refused channel must write nothing at
    // all, not even the heading of the data file.
    std::ostringstream none;
    EXPECT_FALSE(WriteJtvFiles(none, none, params, 6)) << "a channel without channel-days";
    EXPECT_TRUE(none.str().empty());
}

// Offsets and text lengths are both stored in 16 bits, and the two limits act differently: an
// entry whose offset does not fit is refused, while a text that is too long is cut.
TEST(JtvExportTest, APairNeverAddressesBeyondSixteenBits)
{
    JtvPair pair;
    const std::string text(1000, 'x');
    int added = 0;
    // The counter doubles as the file time, so the entries carry 0 to 65 and the last one can be
    // recognised after reading back.
    while (pair.Add(added, text))
        ++added;
    // Entries take 1 002 bytes from offset 26: the 66th starts at 65 156,
    // a 67th would start beyond 65 535.
    EXPECT_EQ(added, 66);
    // The refused 67th text must leave no bytes behind, or the data would no longer match the
    // index.
    EXPECT_EQ(pair.DataBytes().size(), 26u + 66 * 1002);
    std::vector<JtvPair::Entry> entries;
    ASSERT_TRUE(JtvPair::Read(pair.IndexBytes(), pair.DataBytes(), entries));
    ASSERT_EQ(entries.size(), 66u);
    EXPECT_EQ(entries.back().fileTime, 65u);
    EXPECT_EQ(entries.back().text, text);

    JtvPair longText;
    // Accepted despite its length, because only the start of an entry has to fit and this one
    // starts at 26. The text is then cut to 65 535 bytes, the largest length two bytes can hold.
    ASSERT_TRUE(longText.Add(0, std::string(70000, 'y')));
    // The vector still holds the 66 entries read before. Read has to replace them, otherwise
    // entries[0] would be the earlier text of 1 000 bytes.
    ASSERT_TRUE(JtvPair::Read(longText.IndexBytes(), longText.DataBytes(), entries));
    EXPECT_EQ(entries[0].text.size(), 65535u);

    // A channel's programmes that no longer fit are left out and reported.
    const kd::test::ScopedZone zone("Europe/Moscow");
    const kd::test::TempFolder folder;
    ExportFixture fixture;
    const std::time_t day = DayOf(2024, 3, 20);
    // Starts are a minute apart because seconds are dropped in the file. 70 texts of 1 000 bytes
    // are four more than the 66 that fit.
    for (int i = 0; i < 70; ++i)
        kd::test::AddTopic(fixture.base, day, At(day, 6, 0) + i * 60, 7, std::string(1000, 'z'));
    ExportParams params = fixture.Params(day, day);
    params.OutputPath = PathText(folder.Path());
    std::vector<std::string> problems;
    // Programmes left out only cause a warning: the export still succeeds and the pair is written
    // with what fitted.
    EXPECT_TRUE(ExportJtv(params, &problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(U(problems[0]), "Предупреждение: В файлы JTV канала Спорт: Лига не поместились передачи: 4.");
    const std::string index = kd::test::ReadText(folder.Path() / "Спорт_Лига.ndx");
    ASSERT_GE(index.size(), 2u);
    // Joins the count's two bytes, low byte first. Without the casts a byte of 0x80 or more could
    // be sign-extended and spoil the result.
    EXPECT_EQ(static_cast<unsigned char>(index[0]) | static_cast<unsigned char>(index[1]) << 8, 66);
}

TEST(JtvExportTest, FileNames)
{
    // Blanks, colons, quotes, slashes and the asterisk become an underscore, and a run of them
    // becomes just one: the five characters between "a" and "b" give "a_b". Hyphens and brackets
    // stay.
    const std::pair<const char*, const char*> names[] = {
        {"Спорт: Лига", "Спорт_Лига"},
        {"Первый канал", "Первый_канал"},
        {"A*B/C\\D'E\"F", "A_B_C_D_E_F"},
        {"a  :  b", "a_b"},
        {"ТВ-3 (Москва)", "ТВ-3_(Москва)"},
    };
    for (const auto& [title, name] : names)
        EXPECT_EQ(U(JtvExport::FileBaseName(W(title))), name) << title;
    // The slash is added only where the folder lacks one. An empty folder must give the bare name,
    // since "/x.pdt" would point to the root of the file system.
    EXPECT_EQ(JtvExport::FilePath("/out", "x", ".ndx"), "/out/x.ndx");
    EXPECT_EQ(JtvExport::FilePath("/out/", "x", ".ndx"), "/out/x.ndx");
    EXPECT_EQ(JtvExport::FilePath("", "x", ".pdt"), "x.pdt");
}

// Checks the selection of programmes on the pairs Collect builds in memory, without writing files.
TEST(JtvExportTest, PairsHoldTheBroadcastDaysOfSubscribedChannels)
{
    // West of UTC the days' midnights are the evening before: the run still
    // takes the whole broadcast day, and no more.
    const kd::test::ScopedZone zone("America/New_York");
    ExportFixture fixture;
    ExportParams params = fixture.Params(fixture.monday, fixture.monday);
    params.ModeIndex = 1;
    JtvExport run = JtvExport::Collect(params);
    ASSERT_EQ(run.Channels().size(), 2u) << "the unsubscribed channel has no pair";
    EXPECT_EQ(U(run.Channels()[0].baseName), "Первый");
    // "Ночной сеанс" starts at 00:30 on Tuesday but belongs to Monday's broadcast day, so a run
    // for Monday alone has to include it.
    EXPECT_EQ(Texts(run.Channels()[0].pair), U(W("Утро\nНовости\nх/ф \"Поздний\"\nНочной сеанс\n")));
    EXPECT_EQ(Texts(run.Channels()[1].pair), U(W("Футбол. Финал\n")));

    // Announcements: the longest one, only in the mode that asks for them.
    params.FirstDay = params.LastDay = fixture.tuesday;
    // Mode 1 appends the announcement in square brackets. Its line break becomes a backslash and
    // the letter n, so the text stays on one line.
    EXPECT_EQ(Texts(JtvExport::Collect(params).Channels()[0].pair),
              U(W("х/ф Гроза [Драма о любви.\\nИ о долге.]\n")));
    params.ModeIndex = 0;
    EXPECT_EQ(Texts(JtvExport::Collect(params).Channels()[0].pair), U(W("х/ф Гроза\n")));

    // A category filter: categories are resolved first.
    params.FirstDay = fixture.monday;
    params.Filter = std::make_unique<CKdFilter>(W("Фильмы"));
    params.Filter->Categories() = {1};
    params.Filter->SetInclude(CKdFilter::List::Categories, true);
    run = JtvExport::Collect(params);
    EXPECT_EQ(Texts(run.Channels()[0].pair), U(W("х/ф \"Поздний\"\nх/ф Гроза\n")));
    // A subscribed channel keeps its place with an empty pair instead of dropping out. ExportJtv
    // needs that to know which old files to delete.
    EXPECT_EQ(run.Channels()[1].pair.Count(), 0u);
}

// One folder with old files goes through the possible outcomes: a pair written, a pair deleted,
// files left alone, a folder made and a folder that cannot be made.
TEST(JtvExportTest, WritingReplacesPairsDeletesEmptyOnesAndReportsFailures)
{
    const kd::test::ScopedZone zone("Europe/Moscow");
    const kd::test::TempFolder folder;
    folder.Write("Культура.ndx", "old");
    folder.Write("Спорт_Лига.ndx", "old");
    folder.Write("Спорт_Лига.pdt", "old");
    ExportFixture fixture;
    ExportParams params = fixture.Params(fixture.tuesday, fixture.tuesday);
    // This path ends in a slash and the later ones do not; both forms have to work.
    params.OutputPath = PathText(folder.Path()) + "/";
    std::vector<std::string> problems;
    ASSERT_TRUE(ExportJtv(params, &problems));
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(fs::exists(folder.Path() / "Первый.ndx"));
    EXPECT_TRUE(kd::test::ReadText(folder.Path() / "Первый.pdt").starts_with("JTV 3.x TV Program Data\n\n\n"));
    // Old files of a channel that now has nothing to show would pass for a current programme, so
    // the export removes them.
    EXPECT_FALSE(fs::exists(folder.Path() / "Спорт_Лига.ndx")) << "a subscribed channel without programmes";
    EXPECT_FALSE(fs::exists(folder.Path() / "Спорт_Лига.pdt"));
    EXPECT_EQ(kd::test::ReadText(folder.Path() / "Культура.ndx"), "old") << "unsubscribed channels are left alone";

    params.OutputPath = PathText(folder.Path() / "new" / "jtv");
    ASSERT_TRUE(ExportJtv(params, &problems)) << "a folder that is not there yet is made";
    EXPECT_TRUE(fs::exists(folder.Path() / "new" / "jtv" / "Первый.ndx"));

    // A file where the folder would go.
    folder.Write("taken", "a file");
    params.OutputPath = PathText(folder.Path() / "taken" / "jtv");
    EXPECT_FALSE(ExportJtv(params, &problems));
    // One message is enough, because on Tuesday only "Первый" has programmes and so only its pair
    // has to be written.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(U(problems[0]), "Ошибка: Файлы JTV канала Первый не записаны (папку " + (folder.Path() / "taken" / "jtv").string()
                                  + " невозможно создать: часть пути не является папкой).");
}

// The two files of a pair are useless apart, so failure of one must take the other with it, yet
// must not stop the remaining channels.
TEST(JtvExportTest, AChannelThatCannotTakeItsNamesLosesBothFilesAndTheOthersAreWritten)
{
    const kd::test::ScopedZone zone("Europe/Moscow");
    const kd::test::TempFolder folder;
    // The name of the first channel's data file is taken by a folder.
    folder.Write("Первый.pdt/keep", "x");
    // An index from an earlier export. It has to disappear too, or it would stand without matching
    // data.
    folder.Write("Первый.ndx", "old");
    ExportFixture fixture;
    ExportParams params = fixture.Params(fixture.monday, fixture.monday);
    params.OutputPath = PathText(folder.Path());
    std::vector<std::string> problems;
    // One failed channel makes the whole result false, even though the other pair is written in
    // full.
    EXPECT_FALSE(ExportJtv(params, &problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(U(problems[0]), "Ошибка: Файлы JTV канала Первый не записаны (это папка).");
    EXPECT_FALSE(fs::exists(folder.Path() / "Первый.ndx"));
    EXPECT_TRUE(kd::test::ReadText(folder.Path() / "Спорт_Лига.pdt").starts_with("JTV 3.x TV Program Data"));
    EXPECT_TRUE(fs::exists(folder.Path() / "Спорт_Лига.ndx"));
    // The pairs' files and the folder in the way: nothing else is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 3);
}

// Guards against an export that keeps the files of every channel open until the end, which would
// fail once the process runs out of descriptors.
TEST(JtvExportTest, ManyChannelsAreWrittenWithinTheLimitOfOpenFiles)
{
    const kd::test::ScopedZone zone("Europe/Moscow");
    const kd::test::TempFolder folder;
    ExportFixture fixture;
    // Their pairs take more files than may be open at once below.
    constexpr int kChannels = 100;
    for (int c = 0; c < kChannels; ++c) {
        // Numbers from 100 up stay clear of the fixture's own channels, such as 1 and 7.
        const auto id = static_cast<std::uint16_t>(100 + c);
        const std::string title = W("Канал ") + std::to_string(id);
        fixture.kernel->GetChannels().push_back(
            std::make_unique<CKdChannel>(id, 1, title, std::vector<std::uint16_t> {}, 0, 1));
        // This channel joins the kernel by hand, so its category is resolved by hand as well.
        fixture.kernel->GetChannels().back()->ResolveCategory(fixture.kernel->GetCategories());
        fixture.base.Locales().push_back(std::make_unique<CKdLocale>(id, title, 0, true, 3 + c));
        // Each channel needs a programme on the exported day: an empty pair leaves no files and
        // would not strain the limit.
        kd::test::AddTopic(fixture.base, fixture.monday, At(fixture.monday, 9, 0), id, W("Новости"));
    }
    ExportParams params = fixture.Params(fixture.monday, fixture.monday);
    params.OutputPath = PathText(folder.Path());
    std::vector<std::string> problems;
    // Declared outside the block so that the checks run after the limit is restored. Listing the
    // folder below needs a descriptor too.
    bool written = false;
    {
        // The 16 above the export's own maximum leave room for descriptors it may need besides the
        // output files.
        const OpenFilesLimit limit(JtvExport::kFilesOpenAtOnce + 16);
        written = ExportJtv(params, &problems);
    }
    EXPECT_TRUE(written);
    // Compares the first problem with an empty text instead of testing for emptiness, so a failure
    // prints the message itself.
    EXPECT_EQ(problems.empty() ? std::string() : U(problems.front()), "");
    // "Первый" and "Спорт: Лига" besides.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 2 * (kChannels + 2));
}

// A round trip: export to files, pack them into an archive, run the import and compare the
// resulting lines. It shows that times, broadcast days and announcements survive the format.
TEST(JtvExportTest, TheProgramsOwnImportReadsTheExportBack)
{
    // Files dropped into Incoming/ carry no time zone: the import takes
    // their wall-clock times in the computer's zone, the zone they were
    // written in.
    const kd::test::ScopedZone zone("Europe/Moscow");
    // Holds the clock at the morning after the two exported days, so the result does not depend on
    // the date of the test run.
    const kd::test::FixedClock clock(At(DayOf(2024, 3, 13), 9, 0));
    const kd::test::TempFolder home;
    const kd::test::TempFolder exported;
    ExportFixture fixture;
    ExportParams params = fixture.Params(fixture.monday, fixture.tuesday);
    // The mode with announcements, so that the import has one to separate from its title.
    params.ModeIndex = 1;
    params.OutputPath = PathText(exported.Path());
    ASSERT_TRUE(ExportJtv(params));

    std::vector<kd::test::ArchiveEntry> entries;
    for (const char* name : {"Первый.ndx", "Первый.pdt", "Спорт_Лига.ndx", "Спорт_Лига.pdt"})
        entries.push_back({name, kd::test::ReadText(exported.Path() / name), kd::test::ArchiveEntry::File, true});
    const fs::path archive = home.Write("programme.zip", kd::test::StoredZip(entries));

    // The file names lost the colon of the channel's title.
    const ImportedBack imported = ImportBack(*fixture.kernel, home, {archive}, "7\tСпорт Лига\n");
    // One flag for the one archive passed in, not one for each of the four files inside it.
    EXPECT_EQ(imported.outcome.recognised, std::vector<bool> {true});
    // Lines of both channels are ordered by start time. The 00:30 programme of 12 March returns to
    // broadcast day 11 March, and the bracketed announcement is split from its title into a column
    // of its own, with its line break still written as a backslash and n.
    EXPECT_EQ(imported.lines, (std::vector<std::string> {
                                              "1\t2024-03-11 05:00\t\tУтро\t\t2024-03-11\t\t",
                                              "1\t2024-03-11 12:00\t\tНовости\t\t2024-03-11\t\t",
                                              "7\t2024-03-11 12:00\t\tФутбол. Финал\t\t2024-03-11\t\t",
                                              "1\t2024-03-11 23:30\t\tх/ф \"Поздний\"\t\t2024-03-11\t\t",
                                              "1\t2024-03-12 00:30\t\tНочной сеанс\t\t2024-03-11\t\t",
                                              "1\t2024-03-12 21:00\t\tх/ф Гроза\tДрама о любви.\\nИ о долге.\t2024-03-12\t\t",
                                          }));
}

} // namespace
