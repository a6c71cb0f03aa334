#include "views/CKdGridView.h"

#include <algorithm>

#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ui/TabStrip.h"
#include "ui/WxText.h"
#include "views/FontScale.h"
#include "views/GridTable.h"
#include "views/ListGrid.h"
#include "views/PictureTextRenderer.h"
#include "views/logic/GridHost.h"

namespace {

// Rows as tall as a small picture with a margin above and below, or the
// font needs.
int RowHeight(const wxWindow& window) { return std::max(16 + 2 * 2, window.GetCharHeight() + 6); }

// Room in a header cell beside its caption: the margins and the sort mark.
constexpr int kCaptionRoom = 2 * 6 + 12;

} // namespace

CKdGridView::CKdGridView(wxWindow* parent, kd::SettingsStore& settings)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE),
      logic_(*this, settings), table_(std::make_unique<GridTable>(logic_.GetModel()))
{
    caption_ = new wxStaticText(this, kCaptionId, " ", wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    caption_->SetFont(caption_->GetFont().Bold());
    grid_ = new ListGrid(this, kGridId, wxWANTS_CHARS | wxBORDER_THEME);
    tabs_ = new TabStrip(this, kTabsId, TabStrip::Side::Bottom);

    // The image lists are drawn once the kernel is there (RebuildImageLists,
    // when the database opens): drawn here they would be drawn twice.
    grid_->SetTable(table_.get(), false, wxGrid::wxGridSelectRows);
    table_->SetGrid(grid_);
    grid_->SetRowLabelSize(0);
    grid_->SetColLabelSize(grid_->GetCharHeight() + 8);
    grid_->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    grid_->SetDefaultRowSize(RowHeight(*grid_), true);
    grid_->EnableEditing(false);
    grid_->DisableDragRowSize();
    grid_->DisableDragColMove();
    grid_->DisableDragGridSize();
    grid_->SetColMinimalAcceptableWidth(4);
    grid_->SetCellHighlightPenWidth(0);
    grid_->SetCellHighlightROPenWidth(0);
    grid_->SetDefaultRenderer(new PictureTextRenderer);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(caption_, 0, wxEXPAND | wxALL, 3);
    sizer->Add(grid_, 1, wxEXPAND);
    sizer->Add(tabs_, 0, wxEXPAND);
    SetSizer(sizer);

    grid_->GetGridWindow()->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        // The grid has laid out its windows once the event is through.
        CallAfter([this] { FitColumns(); });
    });
    grid_->Bind(wxEVT_GRID_SELECT_CELL, &CKdGridView::OnSelectCell, this);
    grid_->Bind(wxEVT_GRID_COL_SORT, &CKdGridView::OnColumnSort, this);
    grid_->Bind(wxEVT_GRID_COL_SIZE, &CKdGridView::OnColumnSize, this);
    grid_->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &CKdGridView::OnRightClick, this);
    grid_->GetGridWindow()->Bind(wxEVT_MOTION, &CKdGridView::OnGridMotion, this);
    grid_->GetGridWindow()->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
        ShowTip(-1, -1);
        event.Skip();
    });
    tabs_->Bind(EVT_TAB_STRIP_CHANGED, &CKdGridView::OnTabChanged, this);
}

CKdGridView::~CKdGridView()
{
    logic_.OnDestroy();
    // The grid reads the table until it goes; it goes first.
    table_->SetGrid(nullptr);
    delete grid_;
    grid_ = nullptr;
}

void CKdGridView::Attach(GridHost* host, ProgrammeDossier* dossier, GridCommandHost* commands)
{
    host_ = host;
    logic_.Attach(host, dossier);
    commands_.Attach(host, dossier, commands);
}

void CKdGridView::OnGridMotion(wxMouseEvent& event)
{
    event.Skip();
    const wxGridCellCoords cell = grid_->XYToCell(grid_->CalcUnscrolledPosition(event.GetPosition()));
    ShowTip(cell.GetRow(), cell.GetCol());
}

void CKdGridView::ShowTip(int row, int col)
{
    // The pointer moving inside a cell leaves its tip as it is.
    if (row == tipRow_ && col == tipCol_ && row >= 0)
        return;
    tipRow_ = row;
    tipCol_ = col;
    wxWindow* window = grid_->GetGridWindow();
    const wxString tip = row < 0 || col < 0 ? wxString() : PictureTextRenderer::CutText(*grid_, row, col);
    if (tip == window->GetToolTipText())
        return;
    if (tip.empty())
        window->UnsetToolTip();
    else
        window->SetToolTip(tip);
}

void CKdGridView::OnRightClick(wxGridEvent& event)
{
    // The menu acts on the focus row, which the click does not move.
    const int row = GetFocusRow();
    if (!contextMenu_ || row < 0 || row >= grid_->GetNumberRows())
        return;
    contextMenu_(ScreenToClient(grid_->GetGridWindow()->ClientToScreen(event.GetPosition())));
}

// ---- GridWidget ----

int CKdGridView::GetFocusRow() const
{
    const int row = grid_->GetGridCursorRow();
    return row >= 0 && row < grid_->GetNumberRows() ? row : -1;
}

int CKdGridView::GetFocusColumn() const
{
    const int col = grid_->GetGridCursorCol();
    return col >= 0 ? col + 1 : -1;
}

void CKdGridView::SelectRow(int row, int column)
{
    if (row < 0 || row >= grid_->GetNumberRows() || grid_->GetNumberCols() == 0)
        return;
    const int col = std::clamp(column - 1, 0, grid_->GetNumberCols() - 1);
    grid_->ClearSelection();
    grid_->SetGridCursor(row, col);
    grid_->SelectRow(row);
    grid_->MakeCellVisible(row, col);
}

bool CKdGridView::IsRowSelected(int row) const
{
    return row >= 0 && row < grid_->GetNumberRows() && grid_->IsInSelection(row, 0);
}

void CKdGridView::GetSelectionRange(int& first, int& last) const
{
    first = -1;
    last = -1;
    for (const wxGridBlockCoords& block : grid_->GetSelectedRowBlocks()) {
        first = first < 0 ? block.GetTopRow() : std::min(first, block.GetTopRow());
        last = std::max(last, block.GetBottomRow());
    }
}

void CKdGridView::SetRedraw(bool on)
{
    if (!on) {
        if (redrawOff_++ == 0)
            grid_->BeginBatch();
        return;
    }
    if (redrawOff_ == 0 || --redrawOff_ > 0)
        return;
    grid_->EndBatch();
    ShowSortColumn();
    grid_->ForceRefresh();
    // The cells changed under the pointer.
    tipRow_ = tipCol_ = -1;
}

void CKdGridView::FocusGrid()
{
    if (IsShownOnScreen())
        grid_->SetFocus();
}

void CKdGridView::SetCaption(const std::string& text) { caption_->SetLabel(ToWx(text)); }

void CKdGridView::SetTabs(const std::vector<std::string>& titles)
{
    tabs_->DeleteAllTabs();
    for (const std::string& title : titles)
        tabs_->AppendTab(ToWx(title));
    Layout();
}

void CKdGridView::SelectTab(int index) { tabs_->SetSelection(index); }

int CKdGridView::GetSelectedTab() const { return tabs_->GetSelection(); }

void CKdGridView::RebuildImageLists()
{
    images_.Rebuild(host_ == nullptr ? nullptr : host_->GetKernel());
    table_->SetImageLists(images_.GetSmall(), images_.GetLogos());
    grid_->Refresh();
}

ColumnFit CKdGridView::GetColumnFit() const
{
    ColumnFit fit;
    fit.scale = DefaultsFontScale(*grid_);
    const wxFont font = grid_->GetLabelFont();
    fit.captionWidth = [this, font](const std::string& caption) {
        int width = 0;
        int height = 0;
        grid_->GetTextExtent(ToWx(caption), &width, &height, nullptr, nullptr, &font);
        return width + kCaptionRoom;
    };
    fit.available = AvailableWidth();
    const wxFont cells = grid_->GetDefaultCellFont();
    fit.textWidth = [this, cells](const std::string& text) {
        int width = 0;
        int height = 0;
        grid_->GetTextExtent(ToWx(text), &width, &height, nullptr, nullptr, &cells);
        return width;
    };
    return fit;
}

int CKdGridView::AvailableWidth() const
{
    // One pixel less, so that rounding never calls for a scroll bar.
    return std::max(0, grid_->GetGridWindow()->GetClientSize().GetWidth() - 1);
}

void CKdGridView::FitColumns()
{
    GridModel& model = logic_.GetModel();
    if (!model.FitToWidth(AvailableWidth()))
        return;
    for (std::size_t i = 0; i < model.GetColumnCount() && static_cast<int>(i) < grid_->GetNumberCols(); ++i) {
        const GridModel::Column& column = model.GetColumns()[i];
        if (column.fitMinimum > 0)
            grid_->SetColSize(static_cast<int>(i), column.width);
    }
}

// ---- events ----

void CKdGridView::ShowSortColumn()
{
    const int column = logic_.GetModel().GetSortColumn();
    if (column >= 1 && column <= grid_->GetNumberCols())
        grid_->SetSortingColumn(column - 1, logic_.GetModel().IsSortAscending());
    else
        grid_->UnsetSortingColumn();
}

void CKdGridView::OnSelectCell(wxGridEvent& event)
{
    // An encyclopedia list shows its row itself once it is filled; the
    // cursor the grid moves while rows and columns come and go would show
    // (and record in the history) a row of a list half made.
    if (table_->IsResizing() && logic_.InCatalogueMode()) {
        event.Skip();
        return;
    }
    // The event comes before the cursor moves: its row is the new one.
    logic_.OnGridFocusChanged(event.GetRow());
    event.Skip();
}

void CKdGridView::OnColumnSort(wxGridEvent& event)
{
    logic_.OnHeaderClicked(event.GetCol() + 1);
    ShowSortColumn();
    grid_->ForceRefresh();
    // The model decided the direction; the grid does not turn it again.
    event.Veto();
}

void CKdGridView::OnColumnSize(wxGridSizeEvent& event)
{
    const int column = event.GetRowOrCol() + 1;
    const GridModel& model = logic_.GetModel();
    if (column >= 1 && static_cast<std::size_t>(column) <= model.GetColumnCount() && model.GetColumn(column).width == 0) {
        // A column of width 0 cannot be widened.
        grid_->SetColSize(column - 1, 0);
        return;
    }
    logic_.OnColumnResized(column, grid_->GetColSize(column - 1));
    FitColumns();
    tipRow_ = tipCol_ = -1;
    event.Skip();
}

void CKdGridView::OnTabChanged(wxCommandEvent& event)
{
    logic_.OnTabChanged(event.GetInt());
    tabs_->SetFocus();
}
