// The shipped XMLTV export template: its file read back by the program's
// own XMLTV import gives the same programmes, and the other shipped export
// templates write what their formats want.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "printing/CKdExportTemplate.h"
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

// Renders one shipped export template into memory. Both expectations are non-fatal, so after a
// failure the caller still gets whatever was written. The bytes come back in the template's own
// encoding, which is why callers pass them through U before comparing Russian text.
std::string Generate(const std::string& name, ExportParams& params)
{
    CKdExportTemplate exporter;
    EXPECT_TRUE(exporter.LoadDescription(ShippedTemplate("Export/" + name)));
    std::ostringstream out;
    EXPECT_TRUE(exporter.Generate(out, params, false, nullptr)) << name;
    return out.str();
}

TEST(XmltvExportTest, TheProgramsOwnImportReadsTheExportBack)
{
    // Moscow is three hours ahead of UTC in March 2024, and the file holds UTC times: the film at
    // 21:00 must appear as 180000 +0000 and, read back in the same zone, as 21:00 again.
    const kd::test::ScopedZone zone("Europe/Moscow");
    const kd::test::FixedClock clock(At(DayOf(2024, 3, 13), 9, 0));
    ExportFixture fixture;
    // Only this film gets a finish, so only its imported line has a filled third column: 22:45
    // goes out as 194500 +0000 and comes back as 22:45.
    fixture.film->SetFinish(At(fixture.tuesday, 22, 45));
    ExportParams params = fixture.Params(fixture.monday, fixture.tuesday);
    params.ModeCode = 2;
    const std::string xmltv = Generate("xmltv.kdx", params);
    EXPECT_TRUE(xmltv.starts_with("<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\n<tv")) << xmltv;
    EXPECT_NE(xmltv.find("start=\"20240312180000 +0000\" stop=\"20240312194500 +0000\" channel=\"1\""),
              std::string::npos)
        << U(xmltv);

    const kd::test::TempFolder home;
    // The raw bytes are written, not the converted text, because the XML header declares
    // Windows-1251.
    const fs::path file = home.Write("programme.xml", xmltv);
    // The day column of an imported line is not the calendar date of the start: the programme
    // starting on 2024-03-12 at 00:30 must still belong to 2024-03-11.
    const ImportedBack imported = ImportBack(*fixture.kernel, home, {file});
    EXPECT_EQ(imported.outcome.recognised, std::vector<bool> {true});
    EXPECT_TRUE(imported.outcome.unknownChannels.empty());
    // The import reads categories as genres into the description.
    EXPECT_EQ(imported.lines,
              (std::vector<std::string> {
                  "1\t2024-03-11 05:00\t\tУтро\t\t2024-03-11\t\t",
                  "1\t2024-03-11 12:00\t\tНовости\t\t2024-03-11\t\t",
                  "7\t2024-03-11 12:00\t\tФутбол. Финал\tЖанр: Спорт\t2024-03-11\t\t",
                  "3\t2024-03-11 20:00\t\tКонцерт\t\t2024-03-11\t\t",
                  "1\t2024-03-11 23:30\t\tх/ф \"Поздний\"\tЖанр: Кино\t2024-03-11\t\t",
                  "1\t2024-03-12 00:30\t\tНочной сеанс\t\t2024-03-11\t\t",
                  "1\t2024-03-12 21:00\t2024-03-12 22:45\tх/ф Гроза\tДрама о любви.\\nИ о долге.\\nЖанр: Кино\t2024-03-12\t\t",
              }));
}

TEST(XmltvExportTest, TheWebPageAndTheTable)
{
    const kd::test::ScopedZone zone("Europe/Moscow");
    ExportFixture fixture;
    ExportParams params = fixture.Params(fixture.monday, fixture.monday);
    params.ModeCode = 1;
    const std::string page = U(Generate("html.kdx", params));
    // The run covers Monday alone, yet 00:30 is expected, since the show after midnight counts
    // towards Monday.
    for (const char* part : {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Windows-1251\">",
                             "<h2>2024-03-11</h2>", "<h3>Спорт: Лига</h3>", "<td class=\"time\">00:30</td>",
                             "х/ф \"Поздний\"<span class=\"category\"> (Кино)</span>"})
        EXPECT_NE(page.find(part), std::string::npos) << part << "\n" << page;

    params.FirstDay = params.LastDay = fixture.tuesday;
    params.ModeCode = 2;
    // The whole output is compared, so an extra row fails too. The finish is empty because this
    // test sets none, and the line break in the description must come out as a backslash and an n.
    EXPECT_EQ(U(Generate("csv.kdx", params)),
              "\"День\";\"Начало\";\"Окончание\";\"Канал\";\"Передача\";\"Категория\";\"Анонс\"\n"
              "\"2024-03-12\";\"2024-03-12 21:00\";\"\";\"Первый\";\"х/ф Гроза\";\"Кино\";\"Драма о любви.\\nИ о долге.\"\n");
}

} // namespace
