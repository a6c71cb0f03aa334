// Disc covers: the Covers document of the chosen films per disc, its
// preview and progress, and the shipped DVD cover.

#include "printing/CKdCoverTemplate.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/ProgressSink.h"
#include "platform/xml/XmlDocument.h"
#include "printing/CoverParams.h"
#include "tests/encyclopedia/TinyCatalogue.h"
#include "tests/printing/ExportFixture.h"

namespace {

using namespace printing_test;
using enc_test::TinyCatalogue;
using kd::test::U;
namespace tiny = enc_test::tiny;

// Checks CKdCoverTemplate in two steps: the XML document that BuildXml makes from CoverParams, and
// the page that Generate writes through the shipped DVD description. The fixture opens a small
// catalogue and asks for two films on three discs. Discs boils a document down to a short string,
// so a test can compare the whole layout at once, while the progress sink here keeps the reported
// values in order.
class RecordingProgress : public ProgressSink {
public:
    void SetProgress(int value) override { values.push_back(value); }
    std::vector<int> values;
};

class CoverTemplateTest : public ::testing::Test {
protected:
    // opened_ must be ready before the body runs, because the parameters take a raw pointer into
    // it. It is declared ahead of params_, so it also outlives that pointer.
    CoverTemplateTest() : opened_(enc_test::Open(TinyCatalogue::Get().Path()))
    {
        params_.Catalogue = opened_.catalogue.get();
        // Films are chosen by their position in the catalogue's titles, while the document names
        // them by id; the tests therefore expect the tiny ids and not these numbers.
        params_.Films = {static_cast<std::int32_t>(TinyCatalogue::Get().TitlePosition(tiny::Solaris)),
                         static_cast<std::int32_t>(TinyCatalogue::Get().TitlePosition(tiny::Stalker))};
        params_.NumDiscs = 3;
        params_.ModeCode = 2;
        // Quotes, an ampersand and angle brackets make the title prove the escaping of attribute
        // values.
        params_.Title = W("Фильмы \"Т&К\" <1>");
    }

    // "disc:film ids" per Cover element.
    static std::string Discs(const std::string& xml)
    {
        kd::XmlDocument document;
        EXPECT_TRUE(document.LoadText(xml)) << document.Error();
        std::string discs;
        for (const kd::XmlNode& cover : document.Select("/Covers/Cover")) {
            discs += *cover.Attribute("No") + ":";
            for (const kd::XmlNode& movie : cover.ChildElements("Movie"))
                discs += *movie.Attribute("Id") + ",";
            discs += ";";
        }
        return discs;
    }

    enc_test::OpenedCatalogue opened_;
    CoverParams params_;
};

TEST_F(CoverTemplateTest, EveryDiscHoldsEveryFilm)
{
    const CKdCoverTemplate cover;
    RecordingProgress progress;
    const std::string xml = cover.BuildXml(params_, false, &progress);
    EXPECT_TRUE(xml.starts_with(W("<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\n"
                                  "<Covers Mode=\"2\" NumDiscs=\"3\" Title=\"Фильмы &quot;Т&amp;К&quot; &lt;1&gt;\">\n"
                                  "  <Cover No=\"1\">\n    <Movie Id=\"")))
        << U(xml);
    const std::string solaris = std::to_string(tiny::Solaris);
    const std::string stalker = std::to_string(tiny::Stalker);
    EXPECT_EQ(Discs(xml), "1:" + solaris + "," + stalker + ",;2:" + solaris + "," + stalker + ",;3:" + solaris + "," +
                              stalker + ",;");
    // Three discs of two films make six steps: 1000 * i / 6 cut to a whole number gives 166, 333,
    // 500 and so on, with 0 at the start.
    EXPECT_EQ(progress.values, (std::vector<int> {0, 166, 333, 500, 666, 833, 1000}));
    // A preview holds the first disc alone, with its full list of films.
    EXPECT_EQ(Discs(cover.BuildXml(params_, true, nullptr)), "1:" + solaris + "," + stalker + ",;");

    // Without films the discs are still written, each one empty.
    params_.Films.clear();
    EXPECT_EQ(Discs(cover.BuildXml(params_, false, nullptr)), "1:;2:;3:;");
}

TEST_F(CoverTemplateTest, TheShippedDvdCoverWritesOnePagePerDisc)
{
    CKdCoverTemplate cover;
    ASSERT_TRUE(cover.LoadDescription(ShippedTemplate("Covers/dvd.kdd")));
    EXPECT_EQ(cover.GetDiscType(), "DVD");
    std::ostringstream out;
    ASSERT_TRUE(cover.Generate(out, params_, false, nullptr));
    // The page comes out in Windows-1251; it is turned into UTF-8 to match the literals of this
    // source.
    const std::string page = U(out.str());
    std::size_t covers = 0;
    for (std::size_t at = page.find("<table class=\"cover\">"); at != std::string::npos;
         at = page.find("<table class=\"cover\">", at + 1))
        ++covers;
    EXPECT_EQ(covers, 3u);
    EXPECT_NE(page.find("Диск 2 из 3"), std::string::npos) << page;
    EXPECT_NE(page.find("СОЛЯРИС"), std::string::npos) << page;
}

} // namespace
