// Scheduled exports: when an entry is due, the days of its range, its
// settings values and settings-file element, its runs and the texts of the
// planner, and the job that writes the due ones.

#include "printing/CKdAutoExport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "loading/JobRunner.h"
#include "loading/ThreadDataPayloads.h"
#include "platform/jobs/ManualJobBridge.h"
#include "platform/jobs/ModelLock.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/xml/XmlDocument.h"
#include "printing/CKdExportTemplate.h"
#include "printing/CKdThreadAutoExport.h"
#include "printing/TemplateFolder.h"
#include "tests/printing/ExportFixture.h"
#include "tests/support/FileContent.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace printing_test;
using kd::test::U;
namespace fs = std::filesystem;

// Wednesday 13 March 2024 at a local time of the pinned zone.
std::time_t Wednesday(int hour, int minute, int second = 0) { return At(DayOf(2024, 3, 13), hour, minute, second); }

// Sets only what decides when an entry is due. Minutes count from midnight, so 480 is 08:00, and
// weekdays run from 1 for Sunday to 7, so 2 is Monday. The last attempt has to be set explicitly
// because a new entry starts with the current time; the default of 0 makes a past moment count as
// missed.
CKdAutoExport Entry(std::int32_t topicality, std::int32_t weekday, std::int32_t minutes, std::time_t lastAttempt = 0)
{
    CKdAutoExport entry;
    entry.SetTopicality(topicality);
    entry.SetDayOfWeek(weekday);
    entry.SetTime(minutes);
    entry.SetLastAttempt(lastAttempt);
    return entry;
}

// An entry is due when its latest scheduled moment lies after its last attempt. Topicality 0 has
// no moment and answers only to a load, 1 is daily and 2 weekly.
TEST(AutoExportTest, DueAtTheScheduledMomentsAfterTheLastAttempt)
{
    // Moments are local times. New York moved its clocks on 10 March 2024, so the weekly case that
    // looks back from 13 to 6 March crosses a day that is not 24 hours long there.
    for (const char* zone : {"Europe/Moscow", "America/New_York"}) {
        const kd::test::ScopedZone pinned(zone);
        struct Case {
            const char* name;
            CKdAutoExport entry;
            std::time_t now;
            // True for the regular check by time, false for the check made after a load.
            bool periodic;
            bool due;
        };
        // Has to be computed inside the loop, after the zone is pinned, as the same local hour is
        // a different time_t in each zone.
        const std::time_t eight = Wednesday(8, 0);
        // At 07:59 the latest daily moment is yesterday at 08:00. An attempt one second before it
        // leaves the entry due, an attempt exactly at it does not, so the comparison is strict.
        // The Monday entry is still due on Wednesday if its last attempt was at 00:59, a minute
        // before its moment.
        const Case cases[] = {
            {"every load, periodic", Entry(0, -1, 0), eight, true, false},
            {"every load, after a load", Entry(0, -1, 0), eight, false, true},
            {"daily before its time: yesterday's moment", Entry(1, -1, 480, eight - 86400 - 1), eight - 60, true, true},
            {"daily before its time, run yesterday", Entry(1, -1, 480, eight - 86400), eight - 60, true, false},
            {"daily after its time", Entry(1, -1, 480, Wednesday(7, 30)), Wednesday(8, 0, 20), true, true},
            {"daily, already run", Entry(1, -1, 480, Wednesday(8, 0, 10)), Wednesday(8, 0, 20), true, false},
            {"daily also after a load", Entry(1, -1, 480, Wednesday(7, 30)), Wednesday(8, 0, 20), false, true},
            {"weekly on Mondays", Entry(2, 2, 60, At(DayOf(2024, 3, 11), 0, 59)), Wednesday(10, 0), true, true},
            {"weekly, run on Monday", Entry(2, 2, 60, At(DayOf(2024, 3, 11), 1, 1)), Wednesday(10, 0), true, false},
            {"weekly today before its time", Entry(2, 4, 720, At(DayOf(2024, 3, 7), 12, 1)), Wednesday(10, 0), true, false},
            {"weekday 0", Entry(2, 0, 60), Wednesday(10, 0), true, false},
            {"weekday 8", Entry(2, 8, 60), Wednesday(10, 0), true, false},
            {"unknown topicality", Entry(3, -1, 60), Wednesday(10, 0), false, false},
        };
        for (const Case& test : cases) {
            // IsDue reads the current time itself, so the clock must be fixed before the call.
            const kd::test::FixedClock clock(test.now);
            EXPECT_EQ(test.entry.IsDue(test.periodic), test.due) << zone << ": " << test.name;
        }
        EXPECT_EQ(Entry(1, -1, 480).ScheduledMoment(eight - 60), At(DayOf(2024, 3, 12), 8, 0)) << zone;
        EXPECT_EQ(Entry(2, 2, 60).ScheduledMoment(Wednesday(10, 0)), At(DayOf(2024, 3, 11), 1, 0)) << zone;
        // A weekday outside 1 to 7 has no moment at all, which is why such entries are never due
        // in the cases above.
        EXPECT_EQ(Entry(2, 9, 60).ScheduledMoment(Wednesday(10, 0)), std::nullopt) << zone;
    }
}

TEST(AutoExportTest, InTimeOnlyRunsWithinTenMinutesOfItsMoment)
{
    const kd::test::ScopedZone zone("Europe/Moscow");
    // The last attempt is at 07:00, before the moment at 08:00, so without the flag all four times
    // below would be due.
    CKdAutoExport entry = Entry(1, -1, 480, Wednesday(7, 0));
    entry.SetInTimeOnly(true);
    // The limit is inclusive: 08:10:00 still runs and 08:10:01 does not. A run missed this way
    // waits for the next day's moment.
    for (const auto& [now, due] : {std::pair {Wednesday(8, 0), true}, std::pair {Wednesday(8, 10), true},
                                   std::pair {Wednesday(8, 10, 1), false}, std::pair {Wednesday(23, 0), false}}) {
        const kd::test::FixedClock clock(now);
        EXPECT_EQ(entry.IsDue(true), due) << now - Wednesday(8, 0);
    }
}

// The results are starts of days, both ends included. Weeks run from Monday to Sunday and are
// found from the broadcast day, not from the calendar date.
TEST(AutoExportTest, RangesCountFromTheBroadcastDay)
{
    const kd::test::ScopedZone zone("Europe/Moscow");
    ExportFixture fixture;
    CKdBase empty;
    struct Case {
        std::int32_t range;
        std::time_t now;
        std::time_t first, last;
    };
    // Ranges 0 to 2 start today and add 0, 1 or 3 days. Ranges 3 and 4 start on this week's Monday
    // and cover one or two weeks, so days already past are included. Range 5 takes the days the
    // database holds, here 11 and 12 March, and the unknown range 6 gives zeros.
    const Case cases[] = {
        {0, Wednesday(10, 0), DayOf(2024, 3, 13), DayOf(2024, 3, 13)},
        {1, Wednesday(10, 0), DayOf(2024, 3, 13), DayOf(2024, 3, 14)},
        {2, Wednesday(10, 0), DayOf(2024, 3, 13), DayOf(2024, 3, 16)},
        {3, Wednesday(10, 0), DayOf(2024, 3, 11), DayOf(2024, 3, 17)},
        {4, Wednesday(10, 0), DayOf(2024, 3, 11), DayOf(2024, 3, 24)},
        {5, Wednesday(10, 0), DayOf(2024, 3, 11), DayOf(2024, 3, 12)},
        {6, Wednesday(10, 0), 0, 0},
        // Before 05:00 on a Monday it is still Sunday's broadcast day.
        {3, At(DayOf(2024, 3, 11), 3, 0), DayOf(2024, 3, 4), DayOf(2024, 3, 10)},
    };
    for (const Case& test : cases) {
        const kd::test::FixedClock clock(test.now);
        // Starting at -1 shows that the call writes both results, even when it has no days to
        // give.
        std::time_t first = -1;
        std::time_t last = -1;
        CKdAutoExport::RangeDays(test.range, fixture.base, first, last);
        EXPECT_EQ(first, test.first) << test.range;
        EXPECT_EQ(last, test.last) << test.range;
    }
    std::time_t first = -1;
    std::time_t last = -1;
    // With no programmes in the database there is no first or last day, and both results become 0.
    CKdAutoExport::RangeDays(5, empty, first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
}

TEST(AutoExportTest, SettingsValuesAndElement)
{
    // Fixed before the entry is built, because the constructor takes the current time as the last
    // attempt. A new entry is thus not due at once for a moment already past.
    const kd::test::FixedClock clock(1700000000);
    CKdAutoExport entry;
    EXPECT_EQ(entry.GetLastAttempt(), 1700000000);
    entry.SetTopicality(2);
    entry.SetDayOfWeek(3);
    entry.SetTime(19 * 60 + 5);
    entry.SetRange(4);
    // The ampersand and angle brackets here, and the quotes in the filter title, have to survive
    // the XML further down.
    entry.SetFileName(W("/home/u/Программа & <все>.htm"));
    entry.SetFilterTitle(W("Кино \"вечер\""));
    entry.SetTemplate("/home/u/.local/share/Kadrum/Export/html.xsl");
    entry.SetMode(100);
    entry.SetInTimeOnly(true);

    kd::MemorySettingsStore store;
    const std::string section = "AutoExports\\CommonDb.kdm";
    // The index becomes a three-digit part of each value's name, so 7 is stored under "Export007".
    entry.SaveToRegistry(store, section, 7);
    EXPECT_EQ(store.GetNumber(section, "Export007ModeCode", 0), 100);
    EXPECT_EQ(store.GetNumber(section, "Export007InTimeOnly", 0), 1);
    CKdAutoExport read;
    ASSERT_TRUE(read.LoadFromRegistry(store, section, 7));
    EXPECT_TRUE(read.IsEqual(entry));
    EXPECT_EQ(read.GetLastAttempt(), 1700000000);
    CKdAutoExport defaults;
    // Nothing was saved under index 8, yet loading succeeds and fills in defaults. The last
    // attempt becomes 0, not the clock's time that the constructor had set.
    ASSERT_TRUE(defaults.LoadFromRegistry(store, section, 8));
    EXPECT_EQ(defaults.GetTopicality(), 0);
    EXPECT_EQ(defaults.GetDayOfWeek(), -1);
    EXPECT_EQ(defaults.GetRange(), 5);
    EXPECT_EQ(defaults.GetMode(), -1);
    EXPECT_EQ(defaults.GetLastAttempt(), 0);
    EXPECT_FALSE(defaults.GetInTimeOnly());

    // The element holds the template's file name without its folder and the time as hours and
    // minutes, 1145 becoming "19:05". The last attempt is left out.
    const std::string xml = entry.GetXml(W("База \"моя\".kdm"));
    EXPECT_EQ(U(xml), "<AutoExport Database=\"База &quot;моя&quot;.kdm\" Topicality=\"2\" DayOfWeek=\"3\" "
                      "Time=\"19:05\" Range=\"4\" FileName=\"/home/u/Программа &amp; &lt;все&gt;.htm\" "
                      "Filter=\"Кино &quot;вечер&quot;\" Template=\"html.xsl\" Mode=\"100\" InTimeOnly=\"1\"/>");

    kd::XmlDocument document;
    ASSERT_TRUE(document.LoadText(xml));
    CKdAutoExport imported;
    std::string database;
    // The last argument true applies the values to the entry; with false the element is only
    // checked.
    ASSERT_TRUE(imported.LoadFromXml(document.Root(), database, true));
    EXPECT_EQ(U(database), "База \"моя\".kdm");
    EXPECT_EQ(imported.GetTemplate(), "html.xsl");
    // Only the bare file name came back from the element, so the full path has to be restored
    // before the two entries can be equal.
    imported.SetTemplate(entry.GetTemplate());
    EXPECT_TRUE(imported.IsEqual(entry));
    imported.SetInTimeOnly(false);
    EXPECT_FALSE(imported.IsEqual(entry)) << "the in-time-only flag counts";
}

// Each element is loaded twice, once only to check it and once to apply it, and both must give the
// same verdict.
TEST(AutoExportTest, ElementsAcceptedAndRefused)
{
    struct Case {
        const char* attributes;
        bool accepted;
        std::int32_t time; // after applying; 99 was there before
        bool inTimeOnly;
    };
    // A time needs two digits, a colon and two digits within 00:00 to 23:59, so "08:30" gives 510
    // and "8:30" is refused. "12abc" passes as a number while "abc", "00" and an empty text do
    // not. Weekday 9 and unknown attributes are accepted. An empty file name refuses the element.
    // For InTimeOnly, "0" or no attribute means false, and other texts, even an empty one, mean
    // true.
    const Case cases[] = {
        {"Topicality=\"1\" Time=\"08:30\" FileName=\"f\" InTimeOnly=\"0\"", true, 510, false},
        {"Topicality=\"0\" Time=\"00:00\" FileName=\"f\"", true, 0, false},
        {"Time=\"23:59\" FileName=\"f\" InTimeOnly=\"yes\"", true, 23 * 60 + 59, true},
        {"Time=\"00:07\" FileName=\"f\" InTimeOnly=\"\"", true, 7, true},
        {"Topicality=\"12abc\" DayOfWeek=\"-1\" Mode=\"-1\" Range=\"0\" FileName=\"f\"", true, 99, false},
        {"DayOfWeek=\"9\" Unknown=\"x\" FileName=\"f\"", true, 99, false},
        {"Time=\"8:30\" FileName=\"f\"", false, 0, false},
        {"Time=\"24:00\" FileName=\"f\"", false, 0, false},
        {"Time=\"08:60\" FileName=\"f\"", false, 0, false},
        {"Time=\"08-30\" FileName=\"f\"", false, 0, false},
        {"Time=\"0a:00\" FileName=\"f\"", false, 0, false},
        {"Topicality=\"abc\" FileName=\"f\"", false, 0, false},
        {"Topicality=\"00\" FileName=\"f\"", false, 0, false},
        {"Range=\"\" FileName=\"f\"", false, 0, false},
        {"Mode=\"x\" FileName=\"f\"", false, 0, false},
        {"FileName=\"\"", false, 0, false},
    };
    for (const Case& test : cases) {
        kd::XmlDocument document;
        ASSERT_TRUE(document.LoadText(std::string("<AutoExport Database=\"a.kdm\" ") + test.attributes + "/>"));
        CKdAutoExport checked;
        // 99 is none of the times in the elements, so a value that was left alone can be told from
        // one that was read.
        checked.SetTime(99);
        std::string database;
        EXPECT_EQ(checked.LoadFromXml(document.Root(), database, false), test.accepted) << test.attributes;
        // The database name is handed out even when the element is refused, so a caller can still
        // say which database it was for.
        EXPECT_EQ(database, "a.kdm") << test.attributes;
        EXPECT_EQ(checked.GetTime(), 99) << "checking changes nothing: " << test.attributes;
        CKdAutoExport applied;
        applied.SetTime(99);
        EXPECT_EQ(applied.LoadFromXml(document.Root(), database, true), test.accepted) << test.attributes;
        if (test.accepted) {
            EXPECT_EQ(applied.GetTime(), test.time) << test.attributes;
            EXPECT_EQ(applied.GetInTimeOnly(), test.inTimeOnly) << test.attributes;
        } else {
            // An element is applied as a whole or not at all; a fault in one attribute keeps the
            // others from being taken over.
            EXPECT_EQ(applied.GetTime(), 99) << "a refused element changes nothing: " << test.attributes;
        }
    }
}

// Gives each run test a temporary home with its own template folder, a filled database, empty
// settings and a clock standing at Wednesday 10:00. A template is a pair of files with one name:
// the .kdx describes it with title, extension and modes, and the .xsl produces the text.
class AutoExportRunTest : public ::testing::Test {
protected:
    AutoExportRunTest()
    {
        fs::create_directories(exportFolder());
        // Modes listed out of the order of their ids.
        home_.Write("Export/mode.kdx", "<Export><Title>Режимы</Title><FileExt>txt</FileExt><Modes>"
                                       "<M Id=\"20\">Второй</M><M Id=\"10\">Первый</M></Modes></Export>");
        // Writes the mode and the number of topics, so "10:7" means that mode 10 reached the sheet
        // along with seven topics.
        home_.Write("Export/mode.xsl", Sheet("<xsl:value-of select=\"/Export/@Mode\"/>:"
                                             "<xsl:value-of select=\"count(/Export/Topic)\"/>"));
        home_.Write("Export/empty.kdx", "<Export><Title>empty</Title></Export>");
        // Produces no text at all, which a run treats as a failure.
        home_.Write("Export/empty.xsl", Sheet(""));
        // The program's own text template is copied from the source tree, so the tests that use it
        // depend on its real titles and modes.
        kd::test::WriteFile(exportFolder() / "text.kdx",
                            kd::test::ReadText(std::string(KADRUM_SOURCE_DIR) + "/data/Export/text.kdx"));
        kd::test::WriteFile(exportFolder() / "text.xsl",
                            kd::test::ReadText(std::string(KADRUM_SOURCE_DIR) + "/data/Export/text.xsl"));
    }

    // Plain text output keeps an XML declaration out of the result, so the tests can compare whole
    // files. It is static because it needs nothing from the fixture, which is still being built
    // when the constructor calls it.
    static std::string Sheet(const std::string& body)
    {
        return "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
               "<xsl:output method=\"text\"/><xsl:template match=\"/\">" +
               body + "</xsl:template></xsl:stylesheet>";
    }
    fs::path exportFolder() const { return home_.Path() / "Export"; }
    // Entries and contexts keep paths in code page 1251, while the file system calls here take the
    // path as it is.
    std::string Path(const fs::path& path) const { return kd::Utf8ToCp1251(path.string()); }
    // Settings come from the fixture's store, so a filter saved there is seen by the next run. The
    // folder is passed with a slash at its end.
    AutoExportContext Context(CKdBase& base)
    {
        return {base, *fixture_.kernel, nullptr, settings_, Path(exportFolder()) + "/"};
    }
    CKdAutoExport Entry(const std::string& templateName, std::int32_t mode, const std::string& output)
    {
        CKdAutoExport entry;
        // An empty name stays empty instead of becoming the folder's path, since having no
        // template is what selects the JTV export.
        entry.SetTemplate(templateName.empty() ? "" : Path(exportFolder() / templateName));
        entry.SetMode(mode);
        // Covers the whole database, so topic counts do not depend on the fixed date.
        entry.SetRange(CKdAutoExport::kAllDays);
        entry.SetFileName(Path(home_.Path() / output));
        return entry;
    }

    // Members are built in this order, and the zone must come first: the clock's start value is a
    // local time and would otherwise be computed in the machine's own zone.
    kd::test::ScopedZone zone_ {"Europe/Moscow"};
    kd::test::FixedClock clock_ {Wednesday(10, 0)};
    kd::test::TempFolder home_;
    ExportFixture fixture_;
    kd::MemorySettingsStore settings_;
};

TEST_F(AutoExportRunTest, TheModeIsFoundByItsIdAndTheFilterByItsTitle)
{
    std::vector<std::string> problems;
    // Id 10 stands second in the template's list, so a lookup by position would not find it.
    ASSERT_TRUE(Entry("mode.xsl", 10, "out.txt").Run(Context(fixture_.base), &problems));
    EXPECT_EQ(kd::test::ReadText(home_.Path() / "out.txt"), "10:7");
    // The run goes ahead all the same, and the sheet receives mode 0. The list of problems may be
    // left out.
    ASSERT_TRUE(Entry("mode.xsl", 99, "out.txt").Run(Context(fixture_.base)));
    EXPECT_EQ(kd::test::ReadText(home_.Path() / "out.txt"), "0:7") << "a mode the template lacks";

    CKdAutoExport filtered = Entry("mode.xsl", 20, "out.txt");
    filtered.SetFilterTitle(W("ФИЛЬМЫ"));
    // A filter named by the entry but absent from the settings stops the run; exporting everything
    // unfiltered would be the wrong content.
    EXPECT_FALSE(filtered.Run(Context(fixture_.base), &problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(U(problems[0]), "Ошибка: Экспорт в " + U(filtered.GetFileName()) +
                                  " не выполнен: нет фильтра экспорта \"ФИЛЬМЫ\".");
    CKdFilter films(W("Фильмы"));
    films.Categories() = {1};
    films.SetInclude(CKdFilter::List::Categories, true);
    // The filter is stored second and in other letter case than the entry's title, so it has to be
    // found by title without regard to case. Category 1 then leaves two of the seven topics.
    CKdFilter::SaveListToRegistry(settings_, CKdFilter::kExportSection, {CKdFilter(W("Все")), films});
    ASSERT_TRUE(filtered.Run(Context(fixture_.base)));
    EXPECT_EQ(kd::test::ReadText(home_.Path() / "out.txt"), "20:2");
}

TEST_F(AutoExportRunTest, ATemplateWhosePathIsGoneIsFoundByItsFileName)
{
    CKdAutoExport entry = Entry("", 2, "moved.txt");
    // Neither the folder nor the letter case matches. The file name alone leads to text.xsl in the
    // context's template folder.
    entry.SetTemplate("/old/program/folder/Export/TEXT.XSL");
    ASSERT_TRUE(entry.Run(Context(fixture_.base)));
    EXPECT_TRUE(U(kd::test::ReadText(home_.Path() / "moved.txt")).starts_with("Программа телепередач с 11.03.2024"));

    entry.SetTemplate("/old/program/folder/Export/gone.xsl");
    std::vector<std::string> problems;
    EXPECT_FALSE(entry.Run(Context(fixture_.base), &problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(U(problems[0]).starts_with("Ошибка: Экспорт в ")) << U(problems[0]);
    // The message quotes the path stored in the entry, not the folder that was searched for a
    // replacement.
    EXPECT_TRUE(U(problems[0]).ends_with("не найден шаблон /old/program/folder/Export/gone.xsl.")) << U(problems[0]);
}

TEST_F(AutoExportRunTest, AFailedRunLeavesWhatWasThereAndNoEmptyFile)
{
    home_.Write("kept.txt", "last week");
    std::vector<std::string> problems;
    // The sheet yields nothing, and the run fails before it touches the target, so last week's
    // export survives.
    EXPECT_FALSE(Entry("empty.xsl", -1, "kept.txt").Run(Context(fixture_.base), &problems));
    EXPECT_EQ(kd::test::ReadText(home_.Path() / "kept.txt"), "last week");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(U(problems[0]).starts_with("Ошибка: Шаблон ")) << U(problems[0]);
    EXPECT_FALSE(Entry("empty.xsl", -1, "new.txt").Run(Context(fixture_.base)));
    EXPECT_FALSE(fs::exists(home_.Path() / "new.txt"));
    // A file where the folder would go.
    home_.Write("blocked", "a file");
    // The parent of the target is a plain file, so the target cannot be created. The first problem
    // is now the one about the file, which shows that a run starts the list afresh instead of
    // adding to the earlier entry.
    EXPECT_FALSE(Entry("mode.xsl", 10, "blocked/out.txt").Run(Context(fixture_.base), &problems));
    EXPECT_TRUE(U(problems[0]).starts_with("Ошибка: Файл ")) << U(problems[0]);

    // An empty database: nothing to do, nothing written.
    CKdBase empty;
    // Having nothing to export counts as success, unlike a template that yields nothing.
    EXPECT_TRUE(Entry("mode.xsl", 10, "none.txt").Run(Context(empty)));
    EXPECT_FALSE(fs::exists(home_.Path() / "none.txt"));
}

TEST_F(AutoExportRunTest, WithoutATemplateTheRunWritesJtvPairs)
{
    fs::create_directories(home_.Path() / "jtv");
    // The entry's file name is a folder here, and the mode selects the variant with announcements.
    // The files in it are named after the channel, an .ndx and a .pdt together.
    ASSERT_TRUE(Entry("", CKdAutoExport::kJtvWithAnnouncements, "jtv").Run(Context(fixture_.base)));
    EXPECT_TRUE(fs::exists(home_.Path() / "jtv" / "Первый.ndx"));
    // The .pdt is in code page 1251, so the text sought is converted instead of the file.
    EXPECT_NE(kd::test::ReadText(home_.Path() / "jtv" / "Первый.pdt").find(W("х/ф Гроза [Драма")), std::string::npos);
}

TEST_F(AutoExportRunTest, PlannerTexts)
{
    // The texts need the loaded templates to turn an entry's path and mode into titles.
    const auto templates = TemplateFolder::Load<CKdExportTemplate>(Path(exportFolder()), TemplateFolder::kExportExtension);
    const std::vector<CKdFilter> filters {CKdFilter(W("Фильмы"))};
    CKdAutoExport entry = Entry("text.xsl", 2, "programme.txt");
    entry.SetTopicality(2);
    entry.SetDayOfWeek(4);
    entry.SetTime(7 * 60 + 5);
    // Weekday 4 is Wednesday, and 425 minutes are shown as 07:05 with leading zeros.
    EXPECT_EQ(U(entry.GetListText(templates, filters)), "Каждую неделю по средам в 07:05: TXT - Программа телепередач");
    entry.SetTopicality(0);
    entry.SetTemplate("");
    // With topicality 0 the weekday and time still set on the entry are not shown, and an empty
    // template is listed as JTV.
    EXPECT_EQ(U(entry.GetListText(templates, filters)), "Каждую загрузку: JTV - Формат для поддержки тв-тюнеров");

    entry = Entry("text.xsl", 2, "programme.txt");
    entry.SetTopicality(1);
    entry.SetTime(20 * 60 + 30);
    entry.SetRange(3);
    // Written in lower case although the filter is called "Фильмы"; it must still be found for the
    // filter's own section to follow.
    entry.SetFilterTitle(W("фильмы"));
    entry.SetLastAttempt(Wednesday(9, 15));
    entry.SetFileName(W("/home/u/Программа & <все>.htm"));
    const std::string described = U(entry.Describe(fixture_.kernel.get(), &fixture_.base, templates, filters));
    // The in-time-only flag is off, hence the line about exporting at the first opportunity. Range
    // 3 reads as the current week, and the file name is escaped because the result is XML.
    EXPECT_TRUE(described.starts_with("<Pairs Title=\"Параметры экспорта\">\n"
                                      "  <Pair>\n    <Title>Периодичность</Title>\n    <Value>Каждый день в 20:30</Value>\n"
                                      "  </Pair>\n"
                                      "  <Pair>\n    <Title>При ошибке</Title>\n"
                                      "    <Value>Экспортировать при первой возможности</Value>\n  </Pair>\n"
                                      "  <Pair>\n    <Title>Предыдущая попытка</Title>\n"
                                      "    <Value>13.03.2024 в 09:15</Value>\n  </Pair>\n"
                                      "  <Pair>\n    <Title>Шаблон</Title>\n"
                                      "    <Value>TXT - Программа телепередач, Программа телепередач с анонсами</Value>\n"
                                      "  </Pair>\n"
                                      "  <Pair>\n    <Title>Программа на</Title>\n    <Value>Текущую неделю</Value>\n"
                                      "  </Pair>\n"
                                      "  <Pair>\n    <Title>Файл</Title>\n"
                                      "    <Value>/home/u/Программа &amp; &lt;все&gt;.htm</Value>\n  </Pair>\n"
                                      "</Pairs>"))
        << described;
    // The filter's description is a second Pairs element directly after the first, so the text as
    // a whole has two roots.
    EXPECT_NE(described.find("</Pairs>\n<Pairs Title=\"Параметры фильтра\">"), std::string::npos) << described;
}

// Collects what the job posts to its window.
class RecordingWindow : public kd::MessageTarget {
public:
    // Runs when the test pumps the bridge. A status message without a text asks the window to
    // clear its line and is recorded as "<clear>". The final results are taken out of the payload,
    // so the window owns them afterwards.
    void HandleJobMessage(kd::JobMessage& message) override
    {
        if (message.DataCode() == kd::ThreadDataCode::StatusText) {
            const std::string* text = message.payload.Get<std::string>();
            texts.push_back(text != nullptr ? U(*text) : "<clear>");
        } else if (message.DataCode() == kd::ThreadDataCode::AutoExportDone) {
            results = message.payload.Take<AutoExportResults>();
        }
    }
    std::vector<std::string> texts;
    // Stays null until the job has finished, which is what the job test waits for.
    std::unique_ptr<AutoExportResults> results;
};

TEST_F(AutoExportRunTest, TheJobWritesPreparedRunsAndStampsEveryEntry)
{
    kd::ManualJobBridge bridge;
    JobRunner runner;
    kd::ModelLock lock;
    RecordingWindow window;
    const kd::TargetRegistration registration = bridge.Register(window);

    std::vector<CKdThreadAutoExport::Item> items;
    // One entry that succeeds and one whose template yields nothing, to show that a failure does
    // not stop the job or spare its entry the stamp.
    for (const auto& [templateName, output] : {std::pair {"mode.xsl", "job.txt"}, std::pair {"empty.xsl", "bad.txt"}}) {
        auto entry = std::make_shared<CKdAutoExport>(Entry(templateName, 10, output));
        // A new entry already carries the fixed clock's time, the very value expected at the end.
        // Without this reset the check of the stamps would pass even if the job never set them.
        entry->SetLastAttempt(0);
        // Collects everything the run needs from the database on this thread, leaving the job only
        // the writing.
        AutoExportRun run = entry->Prepare(Context(fixture_.base));
        items.push_back({entry, std::move(run)});
    }
    // What the job writes was taken from the database before it started.
    fixture_.base.DeleteContents();

    const auto job = std::make_shared<CKdThreadAutoExport>(JobEnvironment {bridge, runner, lock}, registration.Id(),
                                                           std::move(items));
    ASSERT_TRUE(job->Start());
    // A limit, so that a job that never reports makes the test fail instead of hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Messages reach the window only through Pump, so waiting without pumping would never see the
    // results. Each wait is short to let the deadline be checked again.
    while (!window.results && std::chrono::steady_clock::now() < deadline) {
        bridge.WaitUntilQueued(1, std::chrono::milliseconds(100));
        bridge.Pump();
    }
    runner.JoinAll();
    ASSERT_NE(window.results, nullptr);
    ASSERT_EQ(window.results->items.size(), 2u);
    // The failed entry is stamped as well, so its moment counts as attempted and it does not come
    // due again straight away.
    for (const auto& entry : window.results->items)
        EXPECT_EQ(entry->GetLastAttempt(), Wednesday(10, 0));
    EXPECT_EQ(kd::test::ReadText(home_.Path() / "job.txt"), "10:7");
    // One text at the start, one for the failed entry and one clearing the line; the successful
    // export adds none.
    ASSERT_EQ(window.texts.size(), 3u);
    EXPECT_EQ(window.texts[0], "Идёт экспорт данных...");
    EXPECT_TRUE(window.texts[1].starts_with("Ошибка: Шаблон ")) << window.texts[1];
    EXPECT_EQ(window.texts[2], "<clear>");
    bridge.ShutDown();
}

} // namespace
