/*
 * Feeds a wxGrid from the model on demand and passes the model's changes on as table messages.
 * Reads go through GetCellAt, which turns wx positions into model positions, and GetAttr hands out
 * cached attributes that share one renderer. The constructor registers the table as the model's
 * listener and the destructor removes it, so the model must outlive the table. While no grid is
 * set, changes are dropped, not queued.
 */
#include "views/GridTable.h"

#include "ui/WxText.h"
#include "views/PictureTextRenderer.h"

namespace {

wxColour ToColour(std::uint32_t colour) { return wxColour(static_cast<unsigned long>(colour)); }

} // namespace

GridTable::GridTable(GridModel& model) : model_(model), renderer_(new PictureTextRenderer)
{
    model_.SetListener(this);
}

GridTable::~GridTable()
{
    model_.SetListener(nullptr);
    // Gives up the map's own reference only; an attribute the grid still holds lives on until the
    // grid releases it.
    for (auto& [key, attribute] : attributes_)
        attribute->DecRef();
    renderer_->DecRef();
}

void GridTable::SetImageLists(wxImageList* small, wxImageList* logos)
{
    small_ = small;
    logos_ = logos;
}

wxImageList* GridTable::GetImageList(const GridCell& cell) const
{
    return cell.GetImageList() == GridCell::ImageList::Logos ? logos_ : small_;
}

const GridCell* GridTable::GetCellAt(int row, int col) const
{
    // A negative row would wrap to a huge index in the cast below.
    if (row < 0)
        return nullptr;
    return model_.GetCell(static_cast<std::size_t>(row), col + 1);
}

int GridTable::GetNumberRows() { return static_cast<int>(model_.GetRowCount()); }

int GridTable::GetNumberCols() { return static_cast<int>(model_.GetColumnCount()); }

bool GridTable::IsEmptyCell(int row, int col)
{
    const GridCell* cell = GetCellAt(row, col);
    return cell == nullptr || (cell->text.empty() && cell->GetImageCount() == 0);
}

wxString GridTable::GetValue(int row, int col)
{
    const GridCell* cell = GetCellAt(row, col);
    return cell == nullptr ? wxString() : ToWx(cell->text);
}

void GridTable::SetValue(int, int, const wxString&)
{
    // The grid is not editable.
}

wxString GridTable::GetColLabelValue(int col)
{
    if (col < 0 || static_cast<std::size_t>(col) >= model_.GetColumnCount())
        return wxString();
    return ToWx(model_.GetColumn(col + 1).caption);
}

wxGridCellAttr* GridTable::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind)
{
    const GridCell* cell = GetCellAt(row, col);
    if (cell == nullptr)
        return nullptr;
    const GridRow& line = model_.GetRow(static_cast<std::size_t>(row));
    // The colours come from the row and the alignment from the cell, so a thousand rows in the
    // same colours with two alignments need just two attributes.
    const auto key = std::make_tuple(line.textColour, line.backColour, static_cast<int>(cell->alignment));
    wxGridCellAttr*& attribute = attributes_[key];
    if (attribute == nullptr) {
        attribute = new wxGridCellAttr;
        // A default colour is left unset, so the grid's own default shows through.
        if (line.textColour != GridCell::kDefaultColour)
            attribute->SetTextColour(ToColour(line.textColour));
        if (line.backColour != GridCell::kDefaultColour)
            attribute->SetBackgroundColour(ToColour(line.backColour));
        const int horizontal = cell->alignment == GridCell::Alignment::Centre  ? wxALIGN_CENTRE
                               : cell->alignment == GridCell::Alignment::Right ? wxALIGN_RIGHT
                                                                               : wxALIGN_LEFT;
        attribute->SetAlignment(horizontal, wxALIGN_CENTRE);
        // SetRenderer takes over one reference, so each attribute needs its own beside the
        // table's.
        renderer_->IncRef();
        attribute->SetRenderer(renderer_);
        attribute->SetReadOnly();
    }
    // The caller releases what it gets; the reference from new stays with the map.
    attribute->IncRef();
    return attribute;
}

void GridTable::Send(wxGridTableRequest request, int position, int count)
{
    if (grid_ == nullptr || count <= 0)
        return;
    wxGridTableMessage message(this, request, position, count);
    // A counter and not a flag, so that a nested message does not end the outer one's resizing
    // state early.
    ++resizing_;
    grid_->ProcessTableMessage(message);
    --resizing_;
}

void GridTable::OnColumnsReset()
{
    if (grid_ == nullptr)
        return;
    // The grid counts what it was told; it is told that all of it went.
    Send(wxGRIDTABLE_NOTIFY_ROWS_DELETED, 0, grid_->GetNumberRows());
    // The columns are exchanged while the grid counts no rows; the rows return last, against the
    // finished column set.
    Send(wxGRIDTABLE_NOTIFY_COLS_DELETED, 0, grid_->GetNumberCols());
    Send(wxGRIDTABLE_NOTIFY_COLS_APPENDED, static_cast<int>(model_.GetColumnCount()), static_cast<int>(model_.GetColumnCount()));
    Send(wxGRIDTABLE_NOTIFY_ROWS_APPENDED, static_cast<int>(model_.GetRowCount()), static_cast<int>(model_.GetRowCount()));
    // Widths can be set only after the grid has been told of the columns.
    for (std::size_t i = 0; i < model_.GetColumnCount(); ++i)
        grid_->SetColSize(static_cast<int>(i), model_.GetColumns()[i].width);
}

void GridTable::OnRowsAppended(std::size_t count)
{
    // For appended rows or columns wxGrid reads the count from the message's first number, hence
    // the count in both places.
    Send(wxGRIDTABLE_NOTIFY_ROWS_APPENDED, static_cast<int>(count), static_cast<int>(count));
}

void GridTable::OnRowsDeleted(std::size_t position, std::size_t count)
{
    Send(wxGRIDTABLE_NOTIFY_ROWS_DELETED, static_cast<int>(position), static_cast<int>(count));
}

void GridTable::OnRowsChanged()
{
    if (grid_ != nullptr)
        grid_->ForceRefresh();
}

void GridTable::OnRowChanged(std::size_t row)
{
    // Without columns the last column below would be -1.
    if (grid_ == nullptr || grid_->GetNumberCols() == 0)
        return;
    const int r = static_cast<int>(row);
    grid_->RefreshBlock(r, 0, r, grid_->GetNumberCols() - 1);
}
