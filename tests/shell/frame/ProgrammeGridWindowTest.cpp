// The programme grid in the running program on the demo week: with the
// tree's days tab stored, today's programmes fill it at start, a click on a
// row shows that programme in the dossier, and a picture of the window is
// left in the test output. The header shows the sort, the focus cell its
// frame, a cut text its whole self as a tip, and a centred text too long
// for its cell its beginning.

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "core/CKdBase.h"
#include "core/CKdLocale.h"
#include "tests/shell/frame/ShellFixture.h"
#include "tests/support/TestText.h"
#include "tests/support/window/WindowScreenshot.h"
#include "ui/TabStrip.h"
#include "ui/WxText.h"
#include "views/CKdGridView.h"
#include "views/PictureTextRenderer.h"
#include "views/logic/DefaultFilters.h"
#include "views/logic/GridSettings.h"
#include "views/logic/ProgrammeColumns.h"

namespace {

using kd::test::ShellFixture;
using kd::test::U;

class ProgrammeGridWindowTest : public ShellFixture {
protected:
    // Where a cell of the grid is on the screen.
    static wxPoint CellOnScreen(wxGrid& grid, int row, int col)
    {
        const wxRect cell = grid.CellToRect(row, col);
        const wxPoint inWindow = grid.CalcScrolledPosition(cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2));
        return grid.GetGridWindow()->ClientToScreen(inWindow);
    }
    // The program on the tree's days tab, today chosen, in a window of
    // 1280 x 800 with the layout's defaults.
    CKdFrame* StartOnTodayAtTheSmallestScreen()
    {
        settings_.SetNumber("Views\\General", "TreeViewMode", 2);
        if (!Start(DemoDatabase()) || shell_->GetFrame() == nullptr)
            return nullptr;
        shell_->GetFrame()->SetSize(0, 0, 1280, 800);
        LetItPaint();
        return shell_->GetFrame();
    }
    static wxColour Pixel(const wxImage& image, const wxPoint& at)
    {
        return wxColour(image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y));
    }
    // The dark pixels in the right end of a column's header, where the sort
    // triangle goes, and whether they gather in the lower half (a triangle
    // pointing up).
    struct HeaderEnd {
        int dark = 0;
        bool pointsUp = false;
    };
    static HeaderEnd SortMarkOf(wxGrid& grid, int col)
    {
        wxWindow& labels = *grid.GetGridColLabelWindow();
        const int right = grid.CalcScrolledPosition(wxPoint(grid.CellToRect(0, col).GetRight() + 1, 0)).x;
        // Short of the column's border, as wide as the triangle can be.
        const wxRect end(right - 24, 0, 20, grid.GetColLabelSize());
        const wxImage shot = kd::test::CaptureScreen(wxRect(labels.ClientToScreen(end.GetPosition()), end.GetSize()));
        HeaderEnd found;
        int below = 0;
        for (int y = 2; y < shot.GetHeight() - 2; ++y) {
            for (int x = 0; x < shot.GetWidth(); ++x) {
                if (shot.GetRed(x, y) + shot.GetGreen(x, y) + shot.GetBlue(x, y) < 3 * 170) {
                    ++found.dark;
                    below += y >= shot.GetHeight() / 2 ? 1 : -1;
                }
            }
        }
        found.pointsUp = below > 0;
        return found;
    }
};

TEST_F(ProgrammeGridWindowTest, TodaysProgrammesFillTheGridAndAClickedRowReachesTheDossier)
{
    // "По дням": the tree selects today's day at start.
    settings_.SetNumber("Views\\General", "TreeViewMode", 2);
    ASSERT_TRUE(Start(DemoDatabase()));
    CKdFrame* frame = shell_->GetFrame();
    ASSERT_NE(frame, nullptr);
    CKdGridView* view = frame->GetGridView();
    ASSERT_NE(view, nullptr);
    wxGrid& grid = *view->GetGrid();
    ProgrammeGrid& logic = view->GetLogic();
    LetItPaint();

    // Wednesday of the demo week, all channels, sorted by start.
    const std::time_t wednesday = AddDays(FixtureMonday(), 2);
    const std::size_t expected = ProgrammesOf(wednesday);
    ASSERT_GT(expected, 10u);
    EXPECT_EQ(static_cast<std::size_t>(grid.GetNumberRows()), expected);
    EXPECT_EQ(logic.GetShownDate(), wednesday);
    EXPECT_EQ(U(logic.GetCaption()), "Телепрограмма на сегодня, 13 марта 2024 г, среда");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0).utf8_string(),
              "Показано " + std::to_string(expected) + " передач");
    const int start = logic.GetModel().FindColumn(ProgrammeColumns::kStart) - 1;
    ASSERT_GE(start, 0);
    EXPECT_EQ(grid.GetCellValue(0, start).utf8_string(), "05:00");
    EXPECT_EQ(grid.GetColLabelValue(start).utf8_string(), "Начало");
    for (int row = 1; row < grid.GetNumberRows(); ++row)
        EXPECT_LE(logic.GetModel().GetCell(row - 1, start + 1)->itemData, logic.GetModel().GetCell(row, start + 1)->itemData);
    // The view filters are the tabs, the first one chosen.
    EXPECT_EQ(U(FromWx(view->GetTabs()->GetTabTitle(0))), "Все передачи");
    EXPECT_EQ(view->GetTabs()->GetSelection(), 0);
    // The first row is selected and in the dossier.
    EXPECT_EQ(shell_->GetViews().GetShownProgramme(), logic.GetRowProgramme(0));

    // At noon some programmes are on: the first of them, scrolled into
    // view with what follows, is clicked on its title.
    int now = -1;
    for (std::size_t row = 0; row < logic.GetModel().GetRowCount() && now < 0; ++row) {
        if (logic.GetModel().GetRow(row).backColour == GridSettings().now.body)
            now = static_cast<int>(row);
    }
    ASSERT_GT(now, 0);
    const int title = logic.GetModel().FindColumn(ProgrammeColumns::kTitle) - 1;
    ASSERT_GE(title, 0);
    grid.MakeCellVisible(std::min(now + 4, grid.GetNumberRows() - 1), title);
    LetItPaint();
    wxUIActionSimulator user;
    user.MouseMove(CellOnScreen(grid, now, title));
    LetItPaint();
    user.MouseClick();
    LetItPaint();
    EXPECT_EQ(grid.GetGridCursorRow(), now);
    EXPECT_TRUE(grid.IsInSelection(now, 0));
    CKdTopic* clicked = logic.GetRowProgramme(now);
    ASSERT_NE(clicked, nullptr);
    EXPECT_EQ(shell_->GetViews().GetShownProgramme(), clicked);
    EXPECT_EQ(U(FromWx(grid.GetCellValue(now, title))), U(kd::ToUpper(clicked->GetTitle())));

    // At the size of the screen, as the program starts maximised: every
    // caption fits its column, the title column runs to the right edge and
    // no column is left outside.
    frame->SetSize(0, 0, 1280, 1000);
    LetItPaint();
    int total = 0;
    for (int col = 0; col < grid.GetNumberCols(); ++col) {
        int width = 0, height = 0;
        const wxFont font = grid.GetLabelFont();
        grid.GetTextExtent(grid.GetColLabelValue(col), &width, &height, nullptr, nullptr, &font);
        EXPECT_GT(grid.GetColSize(col), width + 8) << grid.GetColLabelValue(col).utf8_string();
        total += grid.GetColSize(col);
    }
    const int area = grid.GetGridWindow()->GetClientSize().GetWidth();
    EXPECT_LE(total, area);
    EXPECT_GE(total, area - 2);
    EXPECT_GT(grid.GetColSize(title), 200);
    grid.MakeCellVisible(std::min(now + 4, grid.GetNumberRows() - 1), title);
    LetItPaint();

    const wxImage shot = kd::test::CaptureScreen(frame->GetScreenRect());
    ASSERT_TRUE(shot.IsOk());
    std::filesystem::create_directories(KADRUM_TEST_OUTPUT);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    EXPECT_TRUE(shot.SaveFile(wxString::FromUTF8(KADRUM_TEST_OUTPUT "/programme-grid.png"), wxBITMAP_TYPE_PNG));
    // The clicked row is drawn in the selection colour, just inside its
    // title cell's left edge.
    const wxRect cell = grid.CellToRect(now, title);
    const wxPoint edge = grid.GetGridWindow()->ClientToScreen(
                             grid.CalcScrolledPosition(wxPoint(cell.x + 1, cell.y + cell.height / 2)))
                         - frame->GetScreenRect().GetPosition();
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    EXPECT_EQ(wxColour(shot.GetRed(edge.x, edge.y), shot.GetGreen(edge.x, edge.y), shot.GetBlue(edge.x, edge.y)),
              highlight);
}

TEST_F(ProgrammeGridWindowTest, AtTheSmallestScreenADaysListAndItsCommonValuesShowWhole)
{
    CKdFrame* frame = StartOnTodayAtTheSmallestScreen();
    ASSERT_NE(frame, nullptr);
    CKdGridView& view = *frame->GetGridView();
    wxGrid& grid = *view.GetGrid();
    const GridModel& model = view.GetLogic().GetModel();
    ASSERT_GT(grid.GetNumberRows(), 20);

    // Most of the height is the list's: a good part of a day shows.
    const int rows = grid.GetGridWindow()->GetClientSize().GetHeight() / grid.GetDefaultRowSize();
    EXPECT_GE(rows, 14);
    EXPECT_GE(frame->GetDossierPane()->GetSize().GetHeight(), 200);
    // The channels and categories show whole in every row; every column
    // stands in the window.
    for (const std::uint32_t id : {ProgrammeColumns::kChannel, ProgrammeColumns::kCategory, ProgrammeColumns::kStart,
                                   ProgrammeColumns::kFinish, ProgrammeColumns::kLength}) {
        const int col = model.FindColumn(id) - 1;
        ASSERT_GE(col, 0) << id;
        for (int row = 0; row < grid.GetNumberRows(); ++row)
            EXPECT_TRUE(PictureTextRenderer::CutText(grid, row, col).empty())
                << id << " " << grid.GetCellValue(row, col).utf8_string();
    }
    int total = 0;
    for (int col = 0; col < grid.GetNumberCols(); ++col)
        total += grid.GetColSize(col);
    EXPECT_LE(total, grid.GetGridWindow()->GetClientSize().GetWidth());
    EXPECT_GT(grid.GetColSize(model.FindColumn(ProgrammeColumns::kTitle) - 1), 240);
    kd::test::WriteWindowScreenshot(*frame, "main-window-1280x800");
}

TEST_F(ProgrammeGridWindowTest, TheGridShowsItsSortItsFocusAndTextsItCuts)
{
    CKdFrame* frame = StartOnTodayAtTheSmallestScreen();
    ASSERT_NE(frame, nullptr);
    CKdGridView& view = *frame->GetGridView();
    wxGrid& grid = *view.GetGrid();
    ProgrammeGrid& logic = view.GetLogic();
    LetItPaint();
    ASSERT_GT(grid.GetNumberRows(), 5);
    const int start = logic.GetModel().FindColumn(ProgrammeColumns::kStart) - 1;
    const int title = logic.GetModel().FindColumn(ProgrammeColumns::kTitle) - 1;
    const int finish = logic.GetModel().FindColumn(ProgrammeColumns::kFinish) - 1;
    ASSERT_GE(start, 0);
    ASSERT_GE(title, 0);
    ASSERT_GE(finish, 0);

    // Sorted by start, up; a click on the header turns it down. The other
    // headers carry no mark.
    HeaderEnd mark = SortMarkOf(grid, start);
    EXPECT_GT(mark.dark, 10);
    EXPECT_TRUE(mark.pointsUp);
    EXPECT_EQ(SortMarkOf(grid, title).dark, 0);
    wxGridEvent click(grid.GetId(), wxEVT_GRID_COL_SORT, &grid, -1, start);
    grid.ProcessWindowEvent(click);
    LetItPaint();
    mark = SortMarkOf(grid, start);
    EXPECT_GT(mark.dark, 10);
    EXPECT_FALSE(mark.pointsUp);

    // The focus cell is framed in the selection's text colour.
    view.SelectRow(2, title + 1);
    LetItPaint();
    const wxRect focus = grid.CellToRect(2, title);
    const wxPoint edge = grid.GetGridWindow()->ClientToScreen(
        grid.CalcScrolledPosition(wxPoint(focus.x, focus.y + focus.height / 2)));
    const wxImage rows = kd::test::CaptureScreen(wxRect(edge - wxPoint(0, 2), wxSize(4, 4)));
    EXPECT_EQ(Pixel(rows, wxPoint(0, 2)), wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    EXPECT_EQ(Pixel(rows, wxPoint(2, 2)), wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));

    // A title the narrowed column cuts shows whole as the tip of its cell;
    // a time that fits shows none.
    grid.SetColSize(title, 60);
    grid.ForceRefresh();
    LetItPaint();
    wxUIActionSimulator user;
    user.MouseMove(CellOnScreen(grid, 3, title));
    LetItPaint();
    EXPECT_EQ(grid.GetGridWindow()->GetToolTipText(), grid.GetCellValue(3, title));
    EXPECT_FALSE(grid.GetCellValue(3, title).empty());
    user.MouseMove(CellOnScreen(grid, 3, start));
    LetItPaint();
    EXPECT_TRUE(grid.GetGridWindow()->GetToolTipText().empty());

    // A centred text too long for its cell is drawn as if it stood at the
    // left: its beginning shows.
    GridCell* cell = logic.GetModel().GetCell(3, title + 1);
    ASSERT_NE(cell, nullptr);
    const wxRect rect(0, 0, 60, grid.GetRowSize(3));
    const auto draw = [&](int alignment) {
        wxBitmap bitmap(rect.width, rect.height);
        wxMemoryDC dc(bitmap);
        const wxGridCellAttrPtr attr(new wxGridCellAttr);
        attr->SetFont(grid.GetDefaultCellFont());
        attr->SetTextColour(*wxBLACK);
        attr->SetBackgroundColour(*wxWHITE);
        attr->SetAlignment(alignment, wxALIGN_CENTRE);
        PictureTextRenderer renderer;
        renderer.Draw(grid, *attr, dc, rect, 3, title, false);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };
    const wxImage left = draw(wxALIGN_LEFT);
    const wxImage centred = draw(wxALIGN_CENTRE);
    int differing = 0;
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x)
            differing += Pixel(left, wxPoint(x, y)) != Pixel(centred, wxPoint(x, y));
    EXPECT_EQ(differing, 0) << U(cell->text);
    kd::test::WriteWindowScreenshot(*frame, "programme-grid-sorted-down");
}

TEST_F(ProgrammeGridWindowTest, TheGenreTabsListTheFilmsTheirGenreColumnNames)
{
    // The view filters the setup wizard makes with dramas and comedies.
    const std::vector<std::uint8_t> genres {8, 10};
    CreateDefaultViewFilters(settings_, nullptr, &genres, nullptr);
    ASSERT_TRUE(Start(DemoDatabase()));
    CKdGridView& view = *shell_->GetFrame()->GetGridView();
    ProgrammeGrid& grid = view.GetLogic();
    const auto tab = [&grid](const char* title) {
        const auto& filters = grid.GetFilters();
        for (std::size_t i = 0; i < filters.size(); ++i)
            if (U(filters[i].GetTitle()) == title)
                return static_cast<int>(i);
        ADD_FAILURE() << "no tab " << title;
        return 0;
    };
    // Each row of a tab: its title and its genre column.
    const auto rows = [&grid](int filter) {
        grid.SelectFilter(filter, nullptr, false);
        std::vector<std::pair<std::string, std::string>> shown;
        const GridModel& model = grid.GetModel();
        const int title = model.FindColumn(ProgrammeColumns::kTitle);
        const int genre = model.FindColumn(ProgrammeColumns::kCategory);
        for (std::size_t row = 0; row < model.GetRowCount(); ++row)
            shown.emplace_back(U(model.GetCell(row, title)->text), U(model.GetCell(row, genre)->text));
        return shown;
    };

    // Saturday of the demo week: the films of all four channels.
    const std::time_t saturday = AddDays(FixtureMonday(), 5);
    grid.ShowProgrammes(0, saturday, ProgrammeGrid::kDay, nullptr, false, false);
    const auto films = rows(tab("Худ. фильмы"));
    const auto filmNamed = [&films](const char* title) {
        return std::any_of(films.begin(), films.end(), [title](const auto& row) { return row.first == title; });
    };
    // Films of the general channels Первый канал and Россия К are films.
    EXPECT_TRUE(filmNamed("БРИЛЛИАНТОВАЯ РУКА"));
    EXPECT_TRUE(filmNamed("СОЛЯРИС"));
    EXPECT_TRUE(filmNamed("МЕТРОПОЛИС"));

    // The genre column joins the genres' names with ", ".
    const auto names = [](const std::string& genres, const std::string& name) {
        return (", " + genres + ", ").find(", " + name + ", ") != std::string::npos;
    };
    for (const char* genreTab : {"Драмы", "Комедии"}) {
        const std::string name = std::string(genreTab) == "Драмы" ? "ДРАМА" : "КОМЕДИЯ";
        std::vector<std::string> expected;
        for (const auto& [title, genres] : films)
            if (names(genres, name))
                expected.push_back(title);
        ASSERT_FALSE(expected.empty()) << genreTab;
        std::vector<std::string> listed;
        for (const auto& [title, genres] : rows(tab(genreTab))) {
            EXPECT_TRUE(names(genres, name)) << title << ": " << genres;
            listed.push_back(title);
        }
        std::sort(listed.begin(), listed.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(listed, expected) << genreTab;
    }
    grid.SelectFilter(tab("Драмы"), nullptr, false);
    kd::test::WriteWindowScreenshot(*shell_->GetFrame(), "genre-tab-dramas");
}

} // namespace
