// The print template: its page formats and sections, the items made of the
// style sheet's answer to a day's programmes, the page texts, and the
// fallback to "default.xsl".

#include "printing/CKdPrintTemplate.h"

#include <gtest/gtest.h>

#include "core/ProgressSink.h"
#include "printing/ExportParams.h"
#include "tests/printing/ExportFixture.h"
#include "tests/printing/PrintFixture.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace printing_test;
using kd::test::U;

// A programme pass that writes each programme's name first, between
// blanks, then its time; and an empty page pass.
constexpr const char* kInOrder = R"xsl(
<xsl:template match="/Print[@Page = -1]" priority="1">
  <Program><Day><xsl:text>  </xsl:text><xsl:value-of select="Topic[1]/@Day"/><xsl:text> </xsl:text></Day>
    <Topics><xsl:for-each select="Topic">
      <Topic Channel="{Channel/@Id}"><Name><xsl:text> </xsl:text><xsl:value-of select="Title"/><xsl:text> </xsl:text></Name>
        <Time><xsl:value-of select="substring(@Start, 12, 5)"/></Time></Topic>
    </xsl:for-each></Topics></Program>
</xsl:template>
<xsl:template match="/Print"><Page/></xsl:template>
)xsl";

// The programmes by their start, whatever their channel.
constexpr const char* kInterleaved = R"xsl(
<xsl:template match="/Print[@Page = -1]" priority="1">
  <Program><Day>Понедельник</Day><Topics><xsl:for-each select="Topic"><xsl:sort select="@Start"/>
    <Topic Channel="{Channel/@Id}"><Time><xsl:value-of select="substring(@Start, 12, 5)"/></Time>
      <Name><xsl:value-of select="Title"/></Name></Topic>
  </xsl:for-each></Topics></Program>
</xsl:template>
)xsl";

// Line breaks written as backslash and n; the time first, so the name is
// taken as it stands; children the program does not know; an entry of
// nothing it knows.
constexpr const char* kLineBreaks = R"xsl(
<xsl:template match="/Print[@Page = -1]" priority="1">
  <Program><Day>День</Day><Topics>
    <Topic Channel="3"><Other>нет</Other></Topic>
    <xsl:for-each select="Topic[Channel/@Id = 1][1]">
      <Topic Channel="1"><Time>05:00</Time><Skip>x</Skip>
        <Name><xsl:value-of select="concat(Title, '\n  вторая ')"/></Name>
        <Info>сведения\nдальше</Info><Comment> заметка </Comment></Topic>
    </xsl:for-each></Topics></Program>
</xsl:template>
)xsl";

std::string Sheet(const std::string& body) { return std::string(kSheetHead) + body + kSheetTail; }

// Keeps the reported values in order, so a test can compare the whole sequence and not just the
// last value.
class RecordingProgress : public ProgressSink {
public:
    void SetProgress(int value) override { values.push_back(value); }
    std::vector<int> values;
};

// zone_ is declared first, so it is constructed before fixture_ and destroyed after it.
class PrintTemplateTest : public ::testing::Test {
protected:
    // The description has a title and nothing else, so the template has neither formats nor
    // sections. An empty body writes no style sheet but does not remove an earlier one of the same
    // name, so tests that need a missing sheet pass a new name.
    std::unique_ptr<CKdPrintTemplate> WithSheet(const std::string& body, const std::string& name = "test")
    {
        return LoadPrintTemplate(WritePrintTemplate(folder_.Path(), name, "<Print><Title>Т</Title></Print>",
                                                    body.empty() ? std::string() : Sheet(body)));
    }
    // Returns the items in short form even when the collection fails, so a caller can see what a
    // failure leaves in the list.
    std::string Collect(CKdPrintTemplate& print, ExportParams& params, bool expectSuccess = true)
    {
        std::vector<CKdPrintItem> items;
        EXPECT_EQ(print.CollectPrograms(items, params, nullptr), expectSuccess);
        return Summary(items);
    }

    kd::test::ScopedZone zone_ {"Europe/Moscow"};
    kd::test::TempFolder folder_;
    ExportFixture fixture_;
};

TEST_F(PrintTemplateTest, DescriptionGivesPageFormatsAndSections)
{
    // The element Other is no Layout, so two formats come out. In the second, the number is read
    // past a leading blank and up to the letters, which gives 148, and an empty value gives 0.
    const std::string path = WritePrintTemplate(folder_.Path(), "formats", R"xsl(<?xml version="1.0" encoding="UTF-8"?>
<Print><Title>Форматы</Title>
  <Layouts>
    <Layout PageWidth="210" PageHeight="297" Columns="2" MarginLeft="10" MarginRight="11" MarginTop="12"
            MarginBottom="14" MarginColumn="10" FromHeader="4" FromFooter="5" Line="0.5">A4, две колонки</Layout>
    <Other PageWidth="1">нет</Other>
    <Layout PageWidth=" 148mm" PageHeight="">A5</Layout>
  </Layouts>
  <Sections>
    <Section Name="Day" Before="2" After="3" Left="1" Right="4" Break="NewPage" Align="Right">Arial, bold, 16pt</Section>
    <Section Name="Channel" Break="NewColumn " Align="center">Arial, bold, 12pt</Section>
    <Section Name="Topic" Break="NewColumn" Align="Left">первый</Section>
    <Section Name="Topic">второй</Section>
    <Section Name="topic">строчные</Section>
    <Section>без имени</Section>
  </Sections>
</Print>)xsl");
    const auto print = LoadPrintTemplate(path);
    ASSERT_NE(print, nullptr);
    ASSERT_EQ(print->GetLayouts().size(), 2u);
    const CKdPrintLayout& a4 = print->GetLayouts()[0];
    EXPECT_EQ(U(a4.Name), "A4, две колонки");
    EXPECT_EQ(std::vector<int>({a4.PageWidth, a4.PageHeight, a4.Columns, a4.MarginLeft, a4.MarginRight, a4.MarginTop,
                                a4.MarginBottom, a4.MarginColumn, a4.FromHeader, a4.FromFooter}),
              std::vector<int>({210, 297, 2, 10, 11, 12, 14, 10, 4, 5}));
    EXPECT_DOUBLE_EQ(a4.Line, 0.5);
    const CKdPrintLayout& a5 = print->GetLayouts()[1];
    EXPECT_EQ(a5.PageWidth, 148);
    EXPECT_EQ(a5.PageHeight, 0);
    EXPECT_DOUBLE_EQ(a5.Line, 0) << "without Line the lines of a text follow at one line height";

    const CKdPrintSection* day = print->GetSection(CKdPrintTemplate::kDay);
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(U(day->Font), "Arial, bold, 16pt");
    EXPECT_EQ(std::vector<int>({day->Left, day->Before, day->Right, day->After, day->BreakMode, day->AlignMode}),
              std::vector<int>({1, 2, 4, 3, CKdPrintSection::kNewPage, CKdPrintSection::kRight}));
    const CKdPrintSection* channel = print->GetSection(CKdPrintTemplate::kChannel);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->BreakMode, CKdPrintSection::kContinuous) << "a trailing blank is another word";
    EXPECT_EQ(channel->AlignMode, CKdPrintSection::kCenter) << "unknown words keep the default";
    // The second Topic section replaces the first as a whole: its font text is taken, and the
    // alignment is back at the default instead of the Left of the first. The name in small letters
    // is a different one and does not touch it.
    ASSERT_NE(print->GetSection(CKdPrintTemplate::kTopic), nullptr);
    EXPECT_EQ(U(print->GetSection(CKdPrintTemplate::kTopic)->Font), "второй");
    EXPECT_EQ(print->GetSection(CKdPrintTemplate::kTopic)->AlignMode, CKdPrintSection::kCenter);
    EXPECT_EQ(print->GetSection(CKdPrintTemplate::kInfo), nullptr);

    // The index names the format; without one the first; without any the
    // built-in A4.
    EXPECT_EQ(&print->ChooseLayout(1), &a5);
    // Comparing addresses shows that a reference to the template's own format comes back. Two
    // formats have the indexes 0 and 1, so 2 is out of range and falls back to the first just as
    // -1 does.
    EXPECT_EQ(&print->ChooseLayout(-1), &a4);
    EXPECT_EQ(&print->ChooseLayout(2), &a4);
    const auto bare = WithSheet("");
    const CKdPrintLayout& builtIn = bare->ChooseLayout(-1);
    EXPECT_EQ(std::vector<int>({builtIn.PageWidth, builtIn.PageHeight, builtIn.Columns}),
              std::vector<int>({210, 297, 1}));
}

// A font description that does not parse would leave its font and the later ones absent, and items
// whose section is missing stay unplaced, so the shipped template is held to both.
TEST_F(PrintTemplateTest, TheShippedTemplateHasItsFormatsAndEverySection)
{
    const auto print = LoadPrintTemplate(ShippedTemplate("Print/default.kdp"));
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->GetLayouts().size(), 3u);
    // The sections are numbered from 0 without gaps, and the same number indexes SectionNames for
    // the message.
    for (int section = 0; section < CKdPrintTemplate::kSectionCount; ++section) {
        const CKdPrintSection* found = print->GetSection(static_cast<CKdPrintTemplate::Section>(section));
        ASSERT_NE(found, nullptr) << CKdPrintTemplate::SectionNames()[static_cast<std::size_t>(section)];
        EXPECT_TRUE(PrintFontSpec::Parse(found->Font)) << U(found->Font);
    }
}

TEST_F(PrintTemplateTest, ItemsFollowTheStyleSheetsAnswer)
{
    struct Case {
        const char* name;
        const char* sheet;
        bool groupByTime;
        bool tuesdayToo;
        const char* items;
    };
    // The first sheet puts blanks around the day and the names, and the items have lost them; in
    // the last one the name follows the time and keeps its blanks. A channel heading appears when
    // the channel differs from that of the entry before, so interleaving repeats Первый, while
    // grouping by time leaves these headings out. The entry for channel 3 in the last case has no
    // known child and yields a heading without a programme.
    const Case cases[] = {
        {"channels in order, two days", kInOrder, false, true,
         "D 2024-03-11\nC Первый\nP 05:00|Утро||\nP 12:00|Новости||\nP 23:30|х/ф \"Поздний\"||\n"
         "P 00:30|Ночной сеанс||\nC Спорт: Лига\nP 12:00|Футбол. Финал||\nC Культура\nP 20:00|Концерт||\n"
         "D 2024-03-12\nC Первый\nP 21:00|х/ф Гроза||\n"},
        {"grouped by time", kInOrder, true, false,
         "D 2024-03-11\nP 05:00|Утро||\nP 12:00|Новости||\nP 12:00|Футбол. Финал||\nP 20:00|Концерт||\n"
         "P 23:30|х/ф \"Поздний\"||\nP 00:30|Ночной сеанс||\n"},
        {"interleaved channels", kInterleaved, false, false,
         "D Понедельник\nC Первый\nP 05:00|Утро||\nP 12:00|Новости||\nC Спорт: Лига\nP 12:00|Футбол. Финал||\n"
         "C Культура\nP 20:00|Концерт||\nC Первый\nP 23:30|х/ф \"Поздний\"||\nP 00:30|Ночной сеанс||\n"},
        {"line breaks", kLineBreaks, false, false,
         "D День\nC Культура\nC Первый\nP 05:00|Утро/  вторая |сведения/дальше| заметка \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto print = WithSheet(c.sheet);
        ASSERT_NE(print, nullptr);
        ExportParams params = fixture_.Params(fixture_.monday, c.tuesdayToo ? fixture_.tuesday : fixture_.monday);
        // The sheet kInOrder does not sort, so with grouping the order by time comes from the
        // input it is given.
        params.GroupByTime = c.groupByTime;
        // The programme at 00:30 still belongs to Monday and follows the one at 23:30. Sorting by
        // @Start keeps it there because the date stands before the time in that attribute.
        EXPECT_EQ(Collect(*print, params), c.items);
    }
}

TEST_F(PrintTemplateTest, ADayWithoutChosenProgrammesHasNoHeading)
{
    const auto print = WithSheet(kInOrder);
    ExportParams params = fixture_.Params(fixture_.monday, fixture_.tuesday);
    // SetInclude makes the channel list one of what to keep, so channel 3 alone passes. It has a
    // programme on Monday and none on Tuesday, and Tuesday therefore gives not even a day heading.
    params.Filter = std::make_unique<CKdFilter>(kd::test::W("Культура"));
    params.Filter->Channels() = {3};
    params.Filter->SetInclude(CKdFilter::List::Channels, true);
    // The run has four channel-days, three on Monday and one on Tuesday, and they are reported
    // although the filter keeps just one of them. The expected values are steps of a quarter of
    // 750, rounded down: 0, 187.5, 375 and 562.5.
    RecordingProgress progress;
    std::vector<CKdPrintItem> items;
    ASSERT_TRUE(print->CollectPrograms(items, params, &progress));
    EXPECT_EQ(Summary(items), "D 2024-03-11\nC Культура\nP 20:00|Концерт||\n");
    // One report per channel-day of the run, below the layout's share.
    EXPECT_EQ(progress.values, std::vector<int>({0, 187, 375, 562}));
}

TEST_F(PrintTemplateTest, AFailingDayTakesEveryItemAway)
{
    // The added template has priority 2 and so wins over the programme pass of kInOrder, but it
    // matches only input with a Topic of 12 March. There xsl:message with terminate ends the
    // transformation. Monday's input alone would give items, yet the list comes back empty, so a
    // caller does not get part of a run.
    const auto print = WithSheet(std::string(kInOrder) + R"xsl(
<xsl:template match="/Print[@Page = -1][Topic/@Day = '2024-03-12']" priority="2">
  <xsl:message terminate="yes">нет</xsl:message>
</xsl:template>)xsl");
    ExportParams params = fixture_.Params(fixture_.monday, fixture_.tuesday);
    EXPECT_EQ(Collect(*print, params, false), "");
}

TEST_F(PrintTemplateTest, AMissingStyleSheetIsReplacedByTheFoldersDefault)
{
    ExportParams params = fixture_.Params(fixture_.monday, fixture_.monday);
    // With neither orphan.xsl nor default.xsl in the folder the collection fails. The default is
    // written after this check, and a template loaded under another name then finds it.
    const auto orphan = WithSheet("", "orphan");
    EXPECT_EQ(Collect(*orphan, params, false), "") << "neither its own nor a default sheet";

    kd::test::WriteFile(folder_.Path() / "default.xsl", Sheet(kInterleaved));
    const auto fallback = WithSheet("", "fallback");
    EXPECT_NE(Collect(*fallback, params).find("C Спорт: Лига"), std::string::npos);
    EXPECT_TRUE(fallback->GetXslPath().ends_with("/default.xsl")) << U(fallback->GetXslPath());
}

TEST_F(PrintTemplateTest, PageTextsEndAtTheirFirstLineBreak)
{
    // The line break in the left header is a backslash and a letter n, and the text is cut there.
    // Names other than left and right and elements other than Header and Footer are passed over,
    // and a second text for the same place replaces the first. The right header writes out
    // attributes of Print, where grouping shows as 1.
    const auto print = WithSheet(R"xsl(
<xsl:template match="/Print">
  <Page>
    <Header Name="left">Слева\nне видно</Header>
    <Header Name="right"><xsl:value-of select="concat('Стр. ', @Page, ', режим ', @Mode, ', ', @FirstDay, ' ',
                                                      @GroupByTime)"/></Header>
    <Header Name="middle">нет</Header>
    <Footer Name="left">Подвал</Footer>
    <Footer Name="right">первый</Footer>
    <Footer Name="right">второй</Footer>
    <Other Name="left">нет</Other>
  </Page>
</xsl:template>)xsl");
    ExportParams params = fixture_.Params(fixture_.monday, fixture_.tuesday);
    params.ModeCode = 2;
    params.GroupByTime = true;
    CKdPrintTemplate::PageTexts texts;
    ASSERT_TRUE(print->GetPageTexts(params, 3, texts));
    EXPECT_EQ(U(texts.headerLeft), "Слева");
    EXPECT_EQ(U(texts.headerRight), "Стр. 3, режим 2, 2024-03-11 1");
    EXPECT_EQ(U(texts.footerLeft), "Подвал");
    EXPECT_EQ(U(texts.footerRight), "второй");

    // A sheet that writes no Page gives no texts; one that fails leaves them.
    const auto silent = WithSheet(R"xsl(<xsl:template match="/Print"><Nothing/></xsl:template>)xsl", "silent");
    // The four values from the call before are still in texts, so the empty result shows that a
    // successful call clears them.
    ASSERT_TRUE(silent->GetPageTexts(params, 1, texts));
    EXPECT_EQ(texts.headerLeft + texts.headerRight + texts.footerLeft + texts.footerRight, "");
    // A value is set again first, because a failing call differs from a successful empty one in
    // leaving the texts alone. The folder has no default.xsl to fall back to.
    texts.footerLeft = "остаётся";
    const auto orphan = WithSheet("", "orphan");
    EXPECT_FALSE(orphan->GetPageTexts(params, 1, texts));
    EXPECT_EQ(texts.footerLeft, "остаётся");
}

} // namespace
