// The export of programmes through templates: which programmes a run takes
// (days, parts of the day, exclusion, filter), the Export document, and the
// shipped text template's output in two zones.

#include "printing/CKdExportTemplate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "core/ProgressSink.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/xml/XmlDocument.h"
#include "tests/core/FakeCatalogue.h"
#include "tests/printing/ExportFixture.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace printing_test;
using kd::test::U;
namespace fs = std::filesystem;

// The titles of the Export document's programmes, one per line.
std::string Titles(const std::string& xml)
{
    // A text that does not parse fails the test here without ending it, since the helper goes on
    // to return its titles.
    kd::XmlDocument document;
    EXPECT_TRUE(document.LoadText(xml)) << document.Error();
    std::string titles;
    for (const kd::XmlNode& title : document.Select("/Export/Topic/Title"))
        titles += U(title.Text()) + "\n";
    return titles;
}

// Loads a description from the shipped Export folder. The check is an EXPECT because ASSERT cannot
// be used in a function that returns a value; after a failed load the caller still gets the
// object.
std::unique_ptr<CKdExportTemplate> LoadShipped(const std::string& name)
{
    auto loaded = std::make_unique<CKdExportTemplate>();
    EXPECT_TRUE(loaded->LoadDescription(ShippedTemplate("Export/" + name)));
    return loaded;
}

// Keeps the reported values in order, so a test can compare the whole sequence and not just the
// last one.
class RecordingProgress : public ProgressSink {
public:
    void SetProgress(int value) override { values.push_back(value); }
    std::vector<int> values;
};

TEST(ExportTemplateTest, TheTextTemplateWritesTheSameLocalTimesInEveryZone)
{
    // The 00:30 programme stands under the 11th, the excluded 18:00 one is absent, and the
    // unsubscribed channel is present. "Культура" (3) comes before "Спорт: Лига" (7) although the
    // fixture adds it later. Of the film's two announcements the longer one is printed, its line
    // break written as a backslash and an n so that it stays on one line.
    const char* expected = "Программа телепередач с 11.03.2024 по 12.03.2024\n"
                           "\n"
                           "11.03.2024, понедельник\n"
                           "\n"
                           "  Первый\n"
                           "    05:00 Утро\n"
                           "    12:00 Новости\n"
                           "    23:30 х/ф \"Поздний\"\n"
                           "    00:30 Ночной сеанс\n"
                           "\n"
                           "  Культура\n"
                           "    20:00 Концерт\n"
                           "\n"
                           "  Спорт: Лига\n"
                           "    12:00 Футбол. Финал\n"
                           "\n"
                           "12.03.2024, вторник\n"
                           "\n"
                           "  Первый\n"
                           "    21:00 х/ф Гроза\n"
                           "          Драма о любви.\\nИ о долге.\n";
    for (const char* zone : {"Europe/Moscow", "America/New_York"}) {
        // The zone has to be pinned before the fixture is built, as the fixture works out its days
        // and start times in the current zone.
        const kd::test::ScopedZone pinned(zone);
        ExportFixture fixture;
        ExportParams params = fixture.Params(fixture.monday, fixture.tuesday);
        params.ModeCode = 2;
        const auto text = LoadShipped("text.kdx");
        std::ostringstream out;
        ASSERT_TRUE(text->Generate(out, params, false, nullptr)) << zone;
        EXPECT_EQ(U(out.str()), expected) << zone;
    }
}

TEST(ExportTemplateTest, TheDocumentHoldsTheRunsDaysModeAndProgrammesInOrder)
{
    const kd::test::ScopedZone zone("Europe/Moscow");
    ExportFixture fixture;
    ExportParams params = fixture.Params(fixture.tuesday, fixture.tuesday);
    params.ModeCode = 7;
    const CKdExportTemplate exporter;
    const std::string xml = exporter.BuildXml(params, false, nullptr);
    // The inner find gives the end of the first line and the outer one the end of the second, so
    // the declaration and the opening Export tag are compared together.
    EXPECT_EQ(xml.substr(0, xml.find('\n', xml.find('\n') + 1) + 1),
              "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\n"
              "<Export FirstDay=\"2024-03-12\" LastDay=\"2024-03-12\" Mode=\"7\">\n");
    EXPECT_NE(xml.find("\n  <Topic "), std::string::npos);
    EXPECT_NE(xml.find("\n    <Title>"), std::string::npos) << "programmes are indented";
    EXPECT_EQ(Titles(xml), "х/ф Гроза\n");
    // The document ends right at the closing tag, with no line break after it.
    EXPECT_TRUE(xml.ends_with("</Topic>\n</Export>"));

    // Every derived part is there once a programme was exported.
    EXPECT_EQ(fixture.film->GetFlags() & CKdTopic::kDerivedFlags, CKdTopic::kDerivedFlags);

    // A range without channel-days gives the bare document.
    params.FirstDay = params.LastDay = DayOf(2024, 4, 1);
    EXPECT_EQ(exporter.BuildXml(params, false, nullptr),
              "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\n"
              "<Export FirstDay=\"2024-04-01\" LastDay=\"2024-04-01\" Mode=\"7\">\n</Export>");
}

TEST(ExportTemplateTest, PartsOfTheDayFiltersAndExclusionChooseTheProgrammes)
{
    const kd::test::ScopedZone zone("Europe/Moscow");
    // The four flags matter only when partMode is 1; the first two cases show that choosing no
    // part then means the same as the whole day.
    struct Case {
        const char* name;
        int partMode;
        bool morning, day, evening, night;
        const char* titles;
    };
    // Programmes at 12:00 belong to both the morning and the day, so choosing the two together
    // must not list them twice. The night runs past midnight: it takes 23:30 and also 00:30 of the
    // next date. The evening gives the 20:00 concert but not the 18:00 programme, which is
    // excluded.
    const Case cases[] = {
        {"whole day", 0, false, false, false, false,
         "Утро\nНовости\nх/ф \"Поздний\"\nНочной сеанс\nКонцерт\nФутбол. Финал\n"},
        {"parts, none chosen", 1, false, false, false, false,
         "Утро\nНовости\nх/ф \"Поздний\"\nНочной сеанс\nКонцерт\nФутбол. Финал\n"},
        {"night", 1, false, false, false, true, "х/ф \"Поздний\"\nНочной сеанс\n"},
        {"morning and day take noon once", 1, true, true, false, false, "Утро\nНовости\nФутбол. Финал\n"},
        {"evening", 1, false, false, true, false, "Концерт\n"},
    };
    for (const Case& test : cases) {
        // Each case gets a new fixture, because an export leaves derived flags on the programmes
        // it takes.
        ExportFixture fixture;
        ExportParams params = fixture.Params(fixture.monday, fixture.monday);
        params.PartMode = test.partMode;
        params.Morning = test.morning;
        params.Day = test.day;
        params.Evening = test.evening;
        params.Night = test.night;
        EXPECT_EQ(Titles(CKdExportTemplate().BuildXml(params, false, nullptr)), std::string(test.titles)) << test.name;
    }

    // Bounds stored in the settings replace the defaults: a night from 20:00.
    ExportFixture fixture;
    kd::MemorySettingsStore settings;
    // The bound is stored in minutes after midnight, so 20:00 is 1200. The concert starting
    // exactly then is taken, which shows that the bound itself belongs to the night.
    settings.SetNumber("Settings\\General", "NightStart", 20 * 60);
    ExportParams params = fixture.Params(fixture.monday, fixture.monday);
    params.Settings = &settings;
    params.PartMode = 1;
    // Night is left as ExportParams sets it. The expected titles rely on it being on: with all
    // four parts off the whole day would come out.
    params.Morning = params.Day = params.Evening = false;
    EXPECT_EQ(Titles(CKdExportTemplate().BuildXml(params, false, nullptr)),
              U(W("х/ф \"Поздний\"\nНочной сеанс\nКонцерт\n")));

    // A category filter finds the films though no category was resolved yet.
    ExportFixture filtered;
    // Assigning a new set of parameters also drops the settings and the part mode of the check
    // above, so the filter works on whole days.
    params = filtered.Params(filtered.monday, filtered.tuesday);
    params.Filter = std::make_unique<CKdFilter>(W("Фильмы"));
    // 1 is the id of the fixture's film category, whose word "х/ф" occurs in just two of the
    // titles, one on each day.
    params.Filter->Categories() = {1};
    params.Filter->SetInclude(CKdFilter::List::Categories, true);
    EXPECT_EQ(Titles(CKdExportTemplate().BuildXml(params, false, nullptr)),
              U(W("х/ф \"Поздний\"\nх/ф Гроза\n")));
}

TEST(ExportTemplateTest, PreviewProgressAndTheEncyclopediaMode)
{
    const kd::test::ScopedZone zone("Europe/Moscow");
    ExportFixture fixture;
    const std::time_t day = DayOf(2024, 3, 20);
    // One programme a minute from 06:00 gives 500 on a single channel-day, the last at 14:19, well
    // above what a preview takes.
    for (int i = 0; i < 500; ++i)
        kd::test::AddTopic(fixture.base, day, At(day, 6, 0) + i * 60, 1, W("Передача"));
    ExportParams params = fixture.Params(day, day);
    const CKdExportTemplate exporter;
    const std::string preview = exporter.BuildXml(params, true, nullptr);
    std::size_t count = 0;
    for (std::size_t at = preview.find("<Topic "); at != std::string::npos; at = preview.find("<Topic ", at + 1))
        ++count;
    // The preview stops after 101 programmes, not 100.
    EXPECT_EQ(count, 101u);

    RecordingProgress progress;
    // LastDay stays on the 20th, so the run now covers three channels on the 11th, one on the 12th
    // and one on the 20th: five channel-days.
    params.FirstDay = fixture.monday;
    exporter.BuildXml(params, false, &progress);
    // The reports start at 50 and share the remaining 950 among the five channel-days, 190 each:
    // 50, 240, 430, 620, 810. BuildXml itself does not report 1000.
    EXPECT_EQ(progress.values, (std::vector<int> {50, 240, 430, 620, 810})) << "one report per channel-day";

    kd::test::FakeCatalogue catalogue;
    // The entry ties the title of the fixture's film to number 4, the key under which its XML is
    // stored on the next line.
    catalogue.entries = {{W("Гроза"), 4, {}}};
    catalogue.filmXml[4] = "<Movie Id=\"4\"/>";
    params = fixture.Params(fixture.tuesday, fixture.tuesday);
    params.Catalogue = &catalogue;
    // The catalogue is supplied in both runs, so the mode alone decides: 99 leaves the film's
    // catalogue data out and 100 brings it in.
    params.ModeCode = 99;
    EXPECT_EQ(exporter.BuildXml(params, false, nullptr).find("<Catalogue>"), std::string::npos);
    params.ModeCode = 100;
    EXPECT_NE(exporter.BuildXml(params, false, nullptr).find("<Catalogue>\n      <Movie Id=\"4\"/>"),
              std::string::npos);
}

TEST(ExportTemplateTest, LocalTimesOnlyForTheExactWordWindows1251AlwaysNoWritesNoEmptyOutput)
{
    const kd::test::ScopedZone zone("Europe/Moscow");
    const kd::test::TempFolder folder;
    // Writes a description and a stylesheet under the same base name in the temporary folder and
    // loads the description. Calling it again with the same name replaces both files, which the
    // loop over the zone words relies on.
    const auto write = [&](const std::string& name, const std::string& zoneText, const std::string& xslBody) {
        folder.Write(name + ".kdx", "<Export><Title>T</Title><TimeZone>" + zoneText + "</TimeZone></Export>");
        folder.Write(name + ".xsl",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                     "<xsl:stylesheet version=\"1.1\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                     "<xsl:output method=\"text\" encoding=\"UTF-8\"/><xsl:template match=\"/\">" +
                         xslBody + "</xsl:template></xsl:stylesheet>");
        auto loaded = std::make_unique<CKdExportTemplate>();
        EXPECT_TRUE(loaded->LoadDescription(kd::Utf8ToCp1251((folder.Path() / (name + ".kdx")).string())));
        return loaded;
    };
    ExportFixture fixture;
    const ExportParams params = fixture.Params(fixture.tuesday, fixture.tuesday);
    // Tuesday has a single programme, so the sheet's whole output is that one start time.
    const std::string starts = "<xsl:value-of select=\"//Topic/@Start\"/>";
    // The film starts at 21:00 in Moscow, which is 18:00 UTC. The comparison is case-sensitive:
    // "Local" gives UTC just as an empty element does.
    for (const auto& [zoneText, start] : {std::pair {"local", "2024-03-12 21:00"}, std::pair {"Local", "2024-03-12 18:00"},
                                          std::pair {"", "2024-03-12 18:00"}}) {
        std::ostringstream out;
        ASSERT_TRUE(write("times", zoneText, starts)->Generate(out, params, false, nullptr));
        EXPECT_EQ(out.str(), start) << zoneText;
    }

    // Whatever the sheet asks for, the text is Windows-1251; a sheet that
    // would write a file of its own fails.
    {
        std::ostringstream out;
        ASSERT_TRUE(write("utf8", "local",
                          "<xsl:value-of select=\"//Topic/Channel\"/>")->Generate(out, params, false, nullptr));
        EXPECT_EQ(out.str(), W("Первый"));
    }
    const fs::path planted = folder.Path() / "planted.txt";
    {
        std::ostringstream out;
        // The sheet also writes an x outside the xsl:document element, so the failure cannot be
        // put down to an empty output.
        EXPECT_FALSE(write("writer", "local",
                           "<xsl:document xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" href=\"" +
                               planted.string() + "\">x</xsl:document>x")
                         ->Generate(out, params, false, nullptr));
        EXPECT_FALSE(fs::exists(planted));
    }

    std::ostringstream out;
    // Text already in the stream shows that a failed run neither adds to it nor clears it.
    out << "before";
    EXPECT_FALSE(write("empty", "local", "")->Generate(out, params, false, nullptr));
    EXPECT_EQ(out.str(), "before") << "nothing is written after a failure";
    // The description left by the loop above remains, only its sheet is gone. Loading therefore
    // still succeeds, and the failure shows up in Generate.
    fs::remove(folder.Path() / "times.xsl");
    auto missing = std::make_unique<CKdExportTemplate>();
    ASSERT_TRUE(missing->LoadDescription(kd::Utf8ToCp1251((folder.Path() / "times.kdx").string())));
    EXPECT_FALSE(missing->Generate(out, params, false, nullptr));
}

} // namespace
