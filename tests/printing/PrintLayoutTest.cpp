// The print layout with fixed metrics: fonts of the sections, word wrap and
// cutting, where headings and programmes go in columns and pages, and the
// page's header and footer.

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
using kd::test::U;
using kd::test::W;

// Distances here are in millimetres, those in the boxes in hundredths of a millimetre, with y
// growing negative down the page. The column therefore runs from x 1000 to 9000, and the area
// between the top and bottom margins from y -1000 to -5000.
constexpr const char* kSmallPage =
    R"(PageWidth="100" PageHeight="60" Columns="1" MarginLeft="10" MarginRight="10" MarginTop="10" MarginBottom="10")";

// Every section 10 points without spacing; the headings left-aligned unless
// told otherwise. No layout attributes: no page formats.
std::string Description(const char* layout, const char* day = R"(Align="Left")", const char* channel = R"(Align="Left")")
{
    std::string text = "<Print><Title>Раскладка</Title>";
    // A null layout leaves out the whole Layouts element, which is how a case reaches the built-in
    // format.
    if (layout != nullptr)
        text += std::string("<Layouts><Layout ") + layout + ">Лист</Layout></Layouts>";
    text += std::string("<Sections><Section Name=\"Day\" ") + day + ">F, bold, 10pt</Section>" +
            "<Section Name=\"Channel\" " + channel + ">F, bold, 10pt</Section>";
    for (const char* name : {"Time", "Topic", "Info", "Comment", "Header", "Footer"})
        text += std::string("<Section Name=\"") + name + "\">F, normal, 10pt</Section>";
    return text + "</Sections></Print>";
}

// W turns the UTF-8 literal into the one-byte text the items hold. The fixed metrics count bytes,
// so a UTF-8 name would measure its Cyrillic letters twice as wide.
CKdPrintItem Heading(int kind, const std::string& name)
{
    CKdPrintItem item;
    item.kind = kind;
    item.name = W(name);
    return item;
}
CKdPrintItem Day(const std::string& name) { return Heading(CKdPrintItem::kDayHeading, name); }
CKdPrintItem Channel(const std::string& name) { return Heading(CKdPrintItem::kChannelHeading, name); }
// The kind keeps its default, which Boxes and Summary write as P. The five characters of the time
// measure 750, so in a column starting at 1000 the name begins at 1750.
CKdPrintItem Programme(const std::string& name, const std::string& info = {})
{
    CKdPrintItem item;
    item.time = "05:00";
    item.name = W(name);
    item.info = W(info);
    return item;
}
// "1\n2\n...\nn"
std::string Lines(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += (i > 1 ? "\n" : "") + std::to_string(i);
    return text;
}

// "D1 1000,-1000,-1300" per item: kind, page, the name box's left, top and
// bottom, and for information " i" its top and bottom.
std::string Boxes(const std::vector<CKdPrintItem>& items)
{
    std::string boxes;
    for (const CKdPrintItem& item : items) {
        boxes += item.kind == CKdPrintItem::kDayHeading ? "D" : item.kind == CKdPrintItem::kChannelHeading ? "C" : "P";
        boxes += std::to_string(item.page) + " " + std::to_string(item.nameBox.left) + "," +
                 std::to_string(item.nameBox.top) + "," + std::to_string(item.nameBox.bottom);
        if (!item.info.empty())
            boxes += " i" + std::to_string(item.infoBox.top) + "," + std::to_string(item.infoBox.bottom);
        boxes += "\n";
    }
    return boxes;
}

// The view is given the address of params_, which is declared before view_ and so outlives it.
class PrintLayoutTest : public ::testing::Test {
protected:
    // A repeated call overwrites the same description file and replaces the template behind the
    // same view_, so the results of one layout must be checked before the next call.
    CKdPrintView& ViewOf(const std::string& description)
    {
        params_.Template = LoadPrintTemplate(WritePrintTemplate(folder_.Path(), "layout", description));
        EXPECT_NE(params_.Template, nullptr);
        view_.SetParams(&params_);
        // The tests call LayoutItems without LayOut before it, so the fonts are loaded here.
        view_.LoadFonts();
        return view_;
    }

    kd::test::TempFolder folder_;
    ExportParams params_;
    CKdPrintView view_;
    FixedMetrics metrics_;
};

TEST_F(PrintLayoutTest, FontDescriptions)
{
    struct Case {
        const char* description;
        std::optional<PrintFontSpec> font;
    };
    // A point is 30 units, so 10pt gives 300. The largest size accepted here is 71582788: times 30
    // it is 2147483640, just under the 32-bit limit of 2147483647, while 71582789 would give
    // 2147483670. Blanks around a part are dropped, but an empty part, a capital in the style or a
    // missing pt makes the description fail.
    const Case cases[] = {
        {"Arial, bold, 10pt", PrintFontSpec {"Arial", 300, true, false}},
        {"Arial,bold,10pt", PrintFontSpec {"Arial", 300, true, false}},
        {"Times New Roman , bold italic , 12 pt", PrintFontSpec {"Times New Roman", 360, true, true}},
        {"Arial, italic, 8pt", PrintFontSpec {"Arial", 240, false, true}},
        {"Arial, normal, 9pt", PrintFontSpec {"Arial", 270, false, false}},
        {"Arial,, bold, 10pt", std::nullopt},
        {"Arial, Bold, 10pt", std::nullopt},
        {"Arial, bold, 0pt", std::nullopt},
        {"Arial, bold, 10", std::nullopt},
        {", bold, 10pt", std::nullopt},
        {"Arial bold 10pt", std::nullopt},
        {"Arial, bold,pt", std::nullopt},
        {"Arial, bold, 71582788pt", PrintFontSpec {"Arial", 2147483640, true, false}},
        {"Arial, bold, 71582789pt", std::nullopt},
        {"Arial, bold, 99999999999pt", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintFontSpec::Parse(c.description), c.font) << c.description;

    // A failing description leaves its font and every later one absent.
    CKdPrintView& view = ViewOf("<Print><Sections><Section Name=\"Day\">A, bold, 16pt</Section>"
                                "<Section Name=\"Topic\">A, Bold, 10pt</Section>"
                                "<Section Name=\"Info\">A, normal, 8pt</Section></Sections></Print>");
    ASSERT_NE(view.GetFont(CKdPrintTemplate::kDay), nullptr);
    EXPECT_EQ(view.GetFont(CKdPrintTemplate::kDay)->height, 480);
    EXPECT_EQ(view.GetFont(CKdPrintTemplate::kTopic), nullptr);
    EXPECT_EQ(view.GetFont(CKdPrintTemplate::kInfo), nullptr);
}

TEST_F(PrintLayoutTest, WordWrapAndCut)
{
    struct Case {
        const char* text;
        std::int32_t width;
        // Extra spacing between lines, in halves of a line height: 0 advances 300 a line, 0.5
        // advances 375 and 1 advances 450. Two lines at 1 are 300 + 450 = 750 high, since one of
        // them adds no spacing.
        double line;
        const char* wrapped;
        PrintExtent size;
    };
    // Characters are 150 units wide and 300 high.
    const Case cases[] = {
        {"  один два три  ", 1200, 0, "один два\nтри", {1200, 600}},
        {"один два три", 1199, 1, "один\nдва три", {1050, 750}},
        {"один два три", 700, 1, "один\nдва\nтри", {600, 1200}},
        {"сверхдлинноеслово и", 600, 0, "сверхдлинноеслово\nи", {2550, 600}},
        {"первая  \n  вторая строка", 3000, 0.5, "первая\nвторая строка", {1950, 675}},
        {"", 1000, 0, "", {0, 300}},
    };
    // A line may fill the width exactly: eight characters are 1200 and stay together at 1200 but
    // part at 1199. A word wider than the limit is kept whole, so the measured width can exceed
    // it, 2550 against 600. Line breaks already in the text survive without the blanks around
    // them, and an empty text still counts one line height.
    for (const Case& c : cases) {
        std::string text = W(c.text);
        const PrintExtent size = CKdPrintView::MeasureText(metrics_, text, c.width, c.line);
        EXPECT_EQ(U(text), c.wrapped) << c.text;
        EXPECT_EQ(size.width, c.size.width) << c.text;
        EXPECT_EQ(size.height, c.size.height) << c.text;
    }

    std::string text = "a\nb\nc\nd";
    std::string rest = "e";
    // CutText gets the height by which the text overflows and returns the height it takes away.
    // Losing at least 400 takes two lines of 300, c and d, which go in front of what rest already
    // holds.
    EXPECT_EQ(CKdPrintView::CutText(metrics_, text, rest, 400, 0), 600);
    EXPECT_EQ(text, "a\nb");
    EXPECT_EQ(rest, "c\nd\ne");
    // Line spacing 1 makes the removed line b worth 450. The overflow of 5000 asks for more, but a
    // text keeps its first line, so the following call finds nothing left to take and returns 0.
    EXPECT_EQ(CKdPrintView::CutText(metrics_, text, rest, 5000, 1), 450) << "the first line stays";
    EXPECT_EQ(text, "a");
    EXPECT_EQ(CKdPrintView::CutText(metrics_, text, rest, 5000, 0), 0);
    EXPECT_EQ(CKdPrintView::CutText(metrics_, rest, text, 0, 0), 0) << "nothing overflows";
}

TEST_F(PrintLayoutTest, WhereItemsGo)
{
    // The small page's content runs from -1000 to -5000: thirteen lines.
    const std::string longInfo = Lines(20);
    struct Case {
        const char* name;
        std::string description;
        std::vector<CKdPrintItem> items;
        const char* boxes;
        int pages;
    };
    // In the first case the second channel heading would fit at -4600, but its programme would run
    // from -4900 to -5500, so both move to page 2. In the second, twenty information lines from
    // -1600 would end at -7600, 2600 too low; nine lines go over and eleven stay, ending at -4900.
    // In the third, the information keeps its first line even though that ends at -5200, below the
    // bottom.
    const Case cases[] = {
        {"a short programme moves whole with the heading before it",
         Description(kSmallPage),
         {Day("День"), Channel("Первый"), Programme(Lines(10)), Channel("Второй"), Programme("Имя", "Сведения")},
         "D1 1000,-1000,-1300\nC1 1000,-1300,-1600\nP1 1750,-1600,-4600\nC2 1000,-1000,-1300\n"
         "P2 1750,-1300,-1600 i-1600,-1900\n",
         2},
        {"a long programme is split; its continuation has no time",
         Description(kSmallPage),
         {Day("День"), Programme("Первая", longInfo)},
         "D1 1000,-1000,-1300\nP1 1750,-1300,-1600 i-1600,-4900\nP2 0,0,0 i-1000,-3700\n",
         2},
        {"the first programme is split rather than moved",
         Description(kSmallPage),
         {Day(Lines(12)), Programme("Первая", "a\nb")},
         "D1 1000,-1000,-4600\nP1 1750,-4600,-4900 i-4900,-5200\nP2 0,0,0 i-1000,-1300\n",
         2},
        {"a new page after a programme, not right after a heading",
         Description(kSmallPage, R"(Align="Left" Break="NewPage")"),
         {Day("Пн"), Channel("К"), Programme("П"), Day("Вт"), Day("Ср"), Channel("К"), Programme("П")},
         "D1 1000,-1000,-1300\nC1 1000,-1300,-1600\nP1 1750,-1600,-1900\nD2 1000,-1000,-1300\n"
         "D2 1000,-1300,-1600\nC2 1000,-1600,-1900\nP2 1750,-1900,-2200\n",
         2},
        {"a right-aligned heading too wide for its column starts at its indent",
         Description(kSmallPage, R"(Align="Left")", R"(Align="Right" Left="3")"),
         {Channel("абвгдежзийклмнопрстуфхцчшщъыьэюяабвгдежзийклмнопрстуфхцчшщъ"), Channel("Канал")},
         "C1 1300,-1000,-1300\nC1 8550,-1300,-1600\n", 1},
        {"without columns every advance opens a page",
         Description(R"(PageWidth="100" Columns="0" MarginLeft="10" MarginRight="10")"),
         {Programme(Lines(14))},
         "P1 1750,-1000,-4900\nP2 1750,-1000,-1300\n", 2},
        {"a second column of A4 starts at 110 mm",
         Description(R"(PageWidth="210" Columns="2" MarginLeft="10" MarginRight="10" MarginColumn="10")"),
         {Programme(Lines(13)), Channel("Второй")},
         "P1 1750,-1000,-4900\nC1 11000,-1000,-1300\n", 1},
        {"one column of A4 is 190 mm wide",
         Description(R"(PageWidth="210" Columns="1" MarginLeft="10" MarginRight="10")", R"(Align="Left")", R"(Align="Right")"),
         {Channel("абвг")}, "C1 19400,-1000,-1300\n", 1},
        {"without page formats the built-in A4 serves",
         Description(nullptr, R"(Align="Left")", R"(Align="Right")"),
         {Channel("абвг")}, "C1 18900,-1000,-1300\n", 1},
        {"a last advance onto an empty page is not counted",
         Description(kSmallPage),
         {Day(Lines(13)), Programme("Первая")},
         "D1 1000,-1000,-4900\nP1 1750,-4900,-5200\n", 1},
    };
    // Two columns on A4 are (210 - 10 - 10 - 10) / 2 = 90 mm wide, which puts the second at 10 +
    // 90 + 10 = 110 mm. The right-aligned heading of four letters is 600 wide, so in the single
    // column it starts at 1000 + 19000 - 600 = 19400.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKdPrintView& view = ViewOf(c.description);
        EXPECT_EQ(view.LayoutItems(metrics_, -1000, -5000, c.items, nullptr), c.pages);
        EXPECT_EQ(Boxes(view.GetItems()), c.boxes);
    }
}

TEST_F(PrintLayoutTest, ContinuationsCarryTheRestOfTheTexts)
{
    CKdPrintView& view = ViewOf(Description(kSmallPage));
    CKdPrintItem programme = Programme("Первая", Lines(20));
    programme.comment = W("Примечание");
    // The name takes one line, so the information would run from -1300 to -7300, 2300 too low.
    // Eight lines go to the continuation with the comment behind them, and twelve stay.
    view.LayoutItems(metrics_, -1000, -5000, {programme}, nullptr);
    EXPECT_EQ(Summary(view.GetItems()),
              "P 05:00|Первая|1/2/3/4/5/6/7/8/9/10/11/12|\nP ||13/14/15/16/17/18/19/20|Примечание\n");
    EXPECT_EQ(view.GetItems()[1].timeBox, PrintBox());
    EXPECT_EQ(view.GetItems()[0].commentBox, PrintBox());
}

// As y falls down the page, a bottom of -1000 or 0 lies above the top of -5000. The list keeps its
// two items with page 0, so the texts of thirty lines are not split when there is no height to
// split them into, and the page count is still 1.
TEST_F(PrintLayoutTest, NothingFitsBetweenATopAtOrBelowTheBottom)
{
    for (const std::int32_t bottom : {-5000, -1000, 0}) {
        CKdPrintView& view = ViewOf(Description(kSmallPage));
        EXPECT_EQ(view.LayoutItems(metrics_, -5000, bottom, {Day("День"), Programme(Lines(30), Lines(30))}, nullptr),
                  1);
        ASSERT_EQ(view.GetItems().size(), 2u);
        for (const CKdPrintItem& item : view.GetItems())
            EXPECT_EQ(item.page, 0);
    }
}

// The template describes the day alone. Its section names no alignment, so the heading is centred:
// 600 wide around the middle of the column at 5000, it starts at 4700. The channel and the
// programme stay in the list with page 0 and zero boxes.
TEST_F(PrintLayoutTest, ItemsWithoutTheirSectionsStayUnplaced)
{
    CKdPrintView& view = ViewOf("<Print><Layouts><Layout " + std::string(kSmallPage) +
                                ">Лист</Layout></Layouts><Sections><Section Name=\"Day\">F, bold, 10pt</Section>"
                                "</Sections></Print>");
    EXPECT_EQ(view.LayoutItems(metrics_, -1000, -5000, {Day("День"), Channel("К"), Programme("П")}, nullptr), 1);
    EXPECT_EQ(Boxes(view.GetItems()), "D1 4700,-1000,-1300\nC0 0,0,0\nP0 0,0,0\n");
}

} // namespace
