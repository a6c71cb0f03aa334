// The programme grid in the running program on the demo week: with the
// tree's days tab stored, today's programmes fill it at start, a click on a
// row shows that programme in the dossier, and a picture of the window is
// left in the test output.

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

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

} // namespace
