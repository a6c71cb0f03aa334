// The print view over a run: the page's header and footer and the content
// area they leave, the run laid out once (a failed collection too) until it
// is laid out anew, and the shipped template's first page.

#include "printing/CKdPrintView.h"

#include <gtest/gtest.h>

#include "core/ProgressSink.h"
#include "printing/ExportParams.h"
#include "tests/printing/ExportFixture.h"
#include "tests/printing/PrintFixture.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace printing_test;

// A changed count is enough to show that a collection ran, whatever values it reported.
class CountingProgress : public ProgressSink {
public:
    void SetProgress(int) override { ++reports; }
    int reports = 0;
};

// The footer font is smaller than the header's, 240 units against 300, so a position worked out
// with the wrong font would show.
constexpr const char* kFramedPage = R"xsl(<Print><Title>Рамка</Title>
  <Layouts><Layout PageWidth="100" PageHeight="60" Columns="1" MarginLeft="10" MarginRight="10" MarginTop="10"
    MarginBottom="10" FromHeader="4" FromFooter="5">Лист</Layout></Layouts>
  <Sections>
    <Section Name="Day" Align="Left">F, bold, 10pt</Section><Section Name="Channel" Align="Left">F, bold, 10pt</Section>
    <Section Name="Time">F, normal, 10pt</Section><Section Name="Topic">F, normal, 10pt</Section>
    <Section Name="Info">F, normal, 10pt</Section><Section Name="Comment">F, normal, 10pt</Section>
    <Section Name="Header">F, normal, 10pt</Section><Section Name="Footer">F, normal, 8pt</Section>
  </Sections></Print>)xsl";

// Page -1 asks for the programmes, a page number from 1 for the page texts. Both patterns have the
// same default priority in XSLT, so the explicit 1 decides for the programme pass. Only page 1
// gets a footer, which lets a test compare pages with and without one.
constexpr const char* kFramedSheet = R"xsl(
<xsl:template match="/Print[@Page = -1]" priority="1">
  <Program><Day>День</Day><Topics><xsl:for-each select="Topic[1]">
    <Topic Channel="{Channel/@Id}"><Time>05:00</Time><Name><xsl:value-of select="Title"/></Name></Topic>
  </xsl:for-each></Topics></Program>
</xsl:template>
<xsl:template match="/Print">
  <Page><Header Name="left">Лево</Header><Header Name="right">Право <xsl:value-of select="@Page"/></Header>
    <xsl:if test="@Page = 1"><Footer Name="left">Низ</Footer></xsl:if></Page>
</xsl:template>
)xsl";

// params_ is initialised from fixture_, and the view is given its address, so the members must
// stay in this order.
class PrintViewTest : public ::testing::Test {
protected:
    // Replaces the template in params_ and passes the same address to SetParams again. That call
    // has to follow the change: a run already laid out is otherwise kept by the next LayOut.
    void UseTemplate(const std::string& description, const std::string& body, const std::string& name = "view")
    {
        const std::string sheet = body.empty() ? std::string() : std::string(kSheetHead) + body + kSheetTail;
        params_.Template = LoadPrintTemplate(WritePrintTemplate(folder_.Path(), name, description, sheet));
        ASSERT_NE(params_.Template, nullptr);
        view_.SetParams(&params_);
    }

    kd::test::ScopedZone zone_ {"Europe/Moscow"};
    kd::test::TempFolder folder_;
    ExportFixture fixture_;
    ExportParams params_ = fixture_.Params(fixture_.monday, fixture_.monday);
    CKdPrintView view_;
    FixedMetrics canvas_;
};

TEST_F(PrintViewTest, HeaderAndFooterFrameTheContent)
{
    UseTemplate(kFramedPage, kFramedSheet);
    view_.DrawPage(canvas_, 1);
    // DrawPage is called here without LayOut before it. The texts arrive in the order header,
    // footer, content, and the checks below use indexes up to 4.
    ASSERT_GE(canvas_.drawn.size(), 5u);
    // Header texts at the top margin, the right one ending at the right
    // margin, the rule half a text height below them.
    EXPECT_EQ(canvas_.drawn[0].text, "Лево");
    EXPECT_EQ(std::make_pair(canvas_.drawn[0].x, canvas_.drawn[0].y), std::make_pair(1000, -1000));
    EXPECT_EQ(canvas_.drawn[1].text, "Право 1");
    EXPECT_EQ(std::make_pair(canvas_.drawn[1].x, canvas_.drawn[1].y), std::make_pair(9000 - 7 * 150, -1000));
    // The footer hangs below the bottom margin, in its own font.
    EXPECT_EQ(canvas_.drawn[2].text, "Низ");
    EXPECT_EQ(std::make_pair(canvas_.drawn[2].x, canvas_.drawn[2].y), std::make_pair(1000, -5000 - 240));
    // Each rule keeps half the height of its own text as a gap: the header's lies at -1000 - 300 -
    // 150 = -1450, and the footer's 120 below the margin at -5120.
    ASSERT_EQ(canvas_.rules.size(), 2u);
    EXPECT_EQ(std::vector<int>({canvas_.rules[0].left, canvas_.rules[0].right, canvas_.rules[0].y,
                                canvas_.rules[0].width}),
              std::vector<int>({1000, 9000, -1450, 3}));
    EXPECT_EQ(canvas_.rules[1].y, -5000 - 120);
    // The content starts FromHeader below the header rule.
    EXPECT_EQ(canvas_.drawn[3].text, "День");
    EXPECT_EQ(canvas_.drawn[3].y, -1450 - 400);
    EXPECT_EQ(canvas_.drawn[4].text, "Первый");
    EXPECT_EQ(canvas_.drawn[4].y, -1450 - 400 - 300);

    // The content ends FromFooter, 500 units, above the footer rule: -5120 + 500 = -4620.
    const CKdPrintView::PageFrame first = view_.MeasureFrame(canvas_, 1);
    EXPECT_EQ(first.contentBottom, -5000 - 120 + 500);
    // Without footer texts the content goes down to the bottom margin.
    EXPECT_EQ(view_.MeasureFrame(canvas_, 2).contentBottom, -5000);
}

TEST_F(PrintViewTest, WithoutHeaderAndFooterTheContentFillsTheMargins)
{
    // An empty Page gives neither header nor footer, so FromHeader and FromFooter take no room
    // although the format sets both.
    UseTemplate(kFramedPage, R"xsl(<xsl:template match="/Print"><Page/></xsl:template>)xsl");
    const CKdPrintView::PageFrame frame = view_.MeasureFrame(canvas_, 1);
    EXPECT_FALSE(frame.header || frame.footer);
    EXPECT_EQ(std::make_pair(frame.contentTop, frame.contentBottom), std::make_pair(-1000, -5000));
}

TEST_F(PrintViewTest, AFailedCollectionIsNotRepeatedUntilTheNextLayout)
{
    // The folder holds neither a sheet for this template nor a default, so the collection fails.
    // The view still counts as laid out, with one page and no items, which keeps a repeated LayOut
    // from starting the failing work again.
    UseTemplate(kFramedPage, "");
    CountingProgress progress;
    view_.LayOut(canvas_, 1, &progress);
    EXPECT_TRUE(view_.IsLaidOut());
    EXPECT_EQ(view_.GetPageCount(), 1);
    EXPECT_TRUE(view_.GetItems().empty());
    // Reports come even from the run that fails, so an unchanged count later means that LayOut did
    // not collect a second time.
    const int collected = progress.reports;
    EXPECT_GT(collected, 0);
    view_.LayOut(canvas_, 1, &progress);
    view_.DrawPage(canvas_, 1);
    EXPECT_EQ(progress.reports, collected) << "laid out already";

    // Another template lays the run out anew.
    UseTemplate(kFramedPage, kFramedSheet, "other");
    view_.LayOut(canvas_, 1, &progress);
    EXPECT_GT(progress.reports, collected);
    EXPECT_EQ(Summary(view_.GetItems()), "D День\nC Первый\nP 05:00|Утро||\n");
}

TEST_F(PrintViewTest, TheShippedTemplatePrintsTheDayHeadingFirst)
{
    params_.Template = LoadPrintTemplate(ShippedTemplate("Print/default.kdp"));
    ASSERT_NE(params_.Template, nullptr);
    params_.LastDay = fixture_.tuesday;
    params_.ModeCode = 2;
    view_.SetParams(&params_);
    view_.LayOut(canvas_, 1, nullptr);
    ASSERT_FALSE(view_.GetItems().empty());
    EXPECT_EQ(kd::test::U(view_.GetItems().front().name), "Понедельник, 11 марта 2024");
    // Each day starts a page.
    EXPECT_EQ(view_.GetPageCount(), 2);
    view_.DrawPage(canvas_, 2);
    // The drawn texts are joined in drawing order, so each search checks that its texts came
    // directly one after another and not just somewhere on the page.
    std::string texts;
    for (const FixedMetrics::Drawn& drawn : canvas_.drawn)
        texts += drawn.text + "\n";
    EXPECT_NE(texts.find("Программа телепередач\nс 11 марта 2024 по 12 марта 2024\n"), std::string::npos) << texts;
    EXPECT_NE(texts.find("Вторник, 12 марта 2024\nПервый\n21:00\nх/ф Гроза\nДрама о любви."), std::string::npos)
        << texts;
    EXPECT_NE(texts.find("Страница 2"), std::string::npos) << texts;
}

} // namespace
