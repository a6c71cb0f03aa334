// The shipped export and print templates on the demo database and a
// generated week: the output written as the style sheet's result comes,
// from the document built as a tree, holds the same bytes as the output of
// the document's text transformed and cleaned whole; the shipped export
// sheets write the same bytes as their plain forms (tests/fixtures/sheets),
// which they rewrite for speed; and a print run's answers read as trees are
// the documents their text would load as.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "core/CKdTopic.h"
#include "encyclopedia/CKdCatIndexes.h"
#include "encyclopedia/CKdCatalogue.h"
#include "encyclopedia/CKdCatalogueLookup.h"
#include "platform/xml/XslStyleSheet.h"
#include "printing/CKdExportTemplate.h"
#include "printing/CKdPrintTemplate.h"
#include "printing/ExportOutput.h"
#include "printing/ExportSelection.h"
#include "tests/platform/xml/XmlDump.h"
#include "tests/printing/ExportFixture.h"
#include "tests/printing/PrintedDatabase.h"
#include "tests/support/FileContent.h"
#include "tests/support/TempFolder.h"
#include "tools/database/DemoDatabaseBuilder.h"
#include "tools/database/DemoDatabaseSourceReader.h"

namespace {

using namespace printing_test;
namespace fs = std::filesystem;

// The first test writes export files and the second compares print answers, both over the same two
// databases, with each result reached by more than one route. The fixture lists the databases and
// fills an ExportParams for one database and one mode. The tests then walk databases and modes,
// take one route through the template's own methods and another through plain text, and compare
// the two. Size and day-count checks come before the comparisons, because two empty results would
// also agree.
const fs::path kSource = KADRUM_SOURCE_DIR;

// The demo kernel, database (its week from Monday 11 March 2024) and
// encyclopedia.
struct DemoWorld {
    std::unique_ptr<CKdKernel> kernel = CKdKernel::ReadFile(DEMO_DATA "/Kadrum.krn");
    // Build dereferences the kernel, and members are initialised in the order they are declared,
    // so kernel has to stay above base.
    std::unique_ptr<CKdBase> base = DemoDatabaseBuilder::Build(
        DemoDatabaseSourceReader::ReadFile(kSource / "data/database/demo.tsv"), *kernel, DayOf(2024, 3, 11));
    std::shared_ptr<CKdCatIndexes> indexes = std::make_shared<CKdCatIndexes>();
    std::unique_ptr<CKdCatalogue> catalogue =
        std::make_unique<CKdCatalogue>(indexes, DEMO_DATA "/Kadrum.cta", CKdStore::kModeRead);
    // Optional because the lookup takes the catalogue by reference and is made only at the end of
    // the constructor, after the indexes and arrays are loaded.
    std::optional<CKdCatalogueLookup> films;

    DemoWorld()
    {
        indexes->Load(catalogue->Store());
        catalogue->LoadArrays();
        films.emplace(*catalogue);
    }
};

// One row of the test loops. The pointers are borrowed from the fixture, catalogue may be null,
// and both first and last belong to the range.
struct Database {
    const char* name;
    CKdBase* base;
    const CKdKernel* kernel;
    CatalogueLookup* catalogue;
    std::time_t first;
    std::time_t last;
};

class ShippedTemplatesTest : public ::testing::Test {
protected:
    // Declared first so that the zone is set up before demo_ and generated_, whose initialisers
    // already work out days with DayOf.
    kd::test::ScopedZone zone_ {"Europe/Moscow"};
    DemoWorld demo_;
    // Ten channels over seven days with 20 entries a day and 100 films, of which 100 / 4 = 25 are
    // reviewed.
    PrintedDatabase generated_ {10, 7, 20, 100};
    kd::MemorySettingsStore settings_;
    kd::test::TempFolder folder_;

    std::vector<Database> Databases()
    {
        // Both ranges hold seven days: 11 to 17 March for the demo, and the first day plus six for
        // the generated data. The print test relies on that count.
        return {{"demo", demo_.base.get(), demo_.kernel.get(), &*demo_.films, DayOf(2024, 3, 11), DayOf(2024, 3, 17)},
                {"generated", &generated_.base, &generated_.kernel, nullptr, generated_.firstDay,
                 AddDays(generated_.firstDay, 6)}};
    }

    // Built anew for each mode, so nothing a run leaves in the parameters reaches the next one.
    // The mode is an id from the template, not its position in the list.
    ExportParams Params(const Database& database, std::int32_t mode)
    {
        ExportParams params;
        params.Base = database.base;
        params.Kernel = database.kernel;
        params.Catalogue = database.catalogue;
        params.Settings = &settings_;
        params.DayChoice = 2;
        params.PartMode = 0;
        params.FirstDay = database.first;
        params.LastDay = database.last;
        params.ModeCode = mode;
        return params;
    }
};

TEST_F(ShippedTemplatesTest, ExportsWriteWhatTheWholeTextGivesAndThePlainSheetsWrite)
{
    for (const char* name : {"csv", "html", "text", "xmltv"}) {
        CKdExportTemplate shipped;
        ASSERT_TRUE(shipped.LoadDescription(ShippedTemplate(std::string("Export/") + name + ".kdx")));
        kd::XslStyleSheet plain;
        const fs::path plainFile = kSource / "tests/fixtures/sheets" / (std::string(name) + ".xsl");
        const bool hasPlain = fs::exists(plainFile);
        // A template without a plain sheet passes here and skips the last comparison; a plain
        // sheet that exists must load.
        ASSERT_TRUE(!hasPlain || plain.LoadFile(plainFile)) << plain.Error();
        for (const Database& database : Databases()) {
            for (const std::int32_t mode : shipped.GetModeIds()) {
                SCOPED_TRACE(std::string(name) + " on " + database.name + ", mode " + std::to_string(mode));
                ExportParams params = Params(database, mode);
                const std::string xml = shipped.BuildXml(params, false, nullptr);
                const std::optional<std::string> whole = shipped.Transform(xml);
                ASSERT_TRUE(whole);
                ASSERT_GT(whole->size(), 1000u);

                // Every round writes to this same file, so the output has to replace what the
                // round before left there.
                const std::string path = kd::Utf8ToCp1251((folder_.Path() / "out").string());
                std::vector<std::string> problems;
                kd::XmlDocument document = shipped.BuildDocument(params, false, nullptr);
                ASSERT_TRUE(ExportOutput::WriteThroughTemplate(shipped, document, path, problems))
                    << (problems.empty() ? "" : problems.front());
                // Compared inside EXPECT_TRUE so that a mismatch does not print two whole exports;
                // the trace above names the template, database and mode.
                EXPECT_TRUE(kd::test::ReadText(folder_.Path() / "out") == *whole);

                if (hasPlain) {
                    kd::XmlDocument input;
                    ASSERT_TRUE(input.LoadText(xml));
                    const kd::XslResult result = plain.Transform(input);
                    ASSERT_TRUE(result.text) << result.error;
                    // The plain sheet's raw result gets the same clean-up, with the meta line
                    // removed, before it is compared.
                    EXPECT_TRUE(CKdTemplate::CleanOutput(*result.text, true) == *whole);
                }
            }
        }
    }
}

TEST_F(ShippedTemplatesTest, PrintAnswersAreTheDocumentsTheirTextLoadsAs)
{
    const auto print = LoadPrintTemplate(ShippedTemplate("Print/default.kdp"));
    ASSERT_TRUE(print);
    kd::XslStyleSheet sheet;
    ASSERT_TRUE(sheet.LoadFile(kd::Cp1251ToUtf8(print->GetXslPath())));
    for (const Database& database : Databases()) {
        for (const std::int32_t mode : print->GetModeIds()) {
            SCOPED_TRACE(std::string(database.name) + ", mode " + std::to_string(mode));
            ExportParams params = Params(database, mode);
            params.Print = true;
            const ExportSelection selection(params);
            // Topics of units that share a day are gathered under one key, in the order of the
            // units.
            std::map<std::time_t, std::vector<CKdTopic*>> days;
            for (const auto& unit : database.base->Units())
                if (selection.TakesDay(unit->GetDay()))
                    for (CKdTopic* topic : unit->Topics())
                        days[unit->GetDay()].push_back(topic);
            ASSERT_EQ(days.size(), 7u);
            for (auto& [day, programmes] : days) {
                // Page -1 goes with the day's programmes, while page 3 is asked for with no
                // programmes at all, so both kinds of call are covered.
                for (const int page : {-1, 3}) {
                    kd::XmlDocument answer;
                    ASSERT_TRUE(print->Transform(params, page < 0 ? &programmes : nullptr, page, answer));
                    kd::XmlDocument input;
                    ASSERT_TRUE(print->BuildDocument(params, page < 0 ? &programmes : nullptr, page, input));
                    // The longer route: the same input through the test's own copy of the sheet,
                    // cleaned with the meta line kept, then parsed again.
                    const kd::XslResult text = sheet.Transform(input);
                    ASSERT_TRUE(text.text) << text.error;
                    kd::XmlDocument loaded;
                    ASSERT_TRUE(loaded.LoadText(CKdTemplate::CleanOutput(*text.text, false)));
                    EXPECT_EQ(kd::test::Dump(answer), kd::test::Dump(loaded));
                }
            }
        }
    }
}

} // namespace
