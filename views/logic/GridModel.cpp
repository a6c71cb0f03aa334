/*
 * Keeps a grid's columns and rows and reports row and column changes to one optional listener.
 * Rows deleted by DeleteRows or DeleteAllRows stay as spares: count_ marks how many leading rows
 * are in use, and AppendRow takes the spare ones behind it before it grows the list. The state is
 * changed before the listener is called, so a listener that reads back sees the new counts.
 * Setting a sort column or a width moves and announces nothing; Sort applies the column.
 */
#include "views/logic/GridModel.h"

#include <algorithm>
#include <utility>

#include "views/logic/GridRowOrder.h"

void GridModel::ResetColumns(std::vector<Column> columns)
{
    rows_.clear();
    count_ = 0;
    nextFillPosition_ = 0;
    columns_ = std::move(columns);
    sortColumn_ = kNoSortColumn;
    if (listener_ != nullptr)
        listener_->OnColumnsReset();
}

void GridModel::SetColumnWidth(int column, int width)
{
    if (column >= 1 && static_cast<std::size_t>(column) <= columns_.size()) {
        Column& changed = columns_[static_cast<std::size_t>(column - 1)];
        changed.width = width;
        changed.fitMinimum = 0;
    }
}

bool GridModel::FitToWidth(std::vector<Column>& columns, int available)
{
    const auto fitted = std::find_if(columns.begin(), columns.end(), [](const Column& c) { return c.fitMinimum > 0; });
    if (fitted == columns.end() || available <= 0)
        return false;
    int others = 0;
    for (const Column& column : columns)
        others += &column == &*fitted ? 0 : column.width;
    // With 560 available, the others taking 500 and a minimum of 100, the width is 100; with 800
    // available it is 300.
    const int width = std::max(fitted->fitMinimum, available - others);
    if (width == fitted->width)
        return false;
    fitted->width = width;
    return true;
}

int GridModel::FindColumn(std::uint32_t id) const
{
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].id == id)
            return static_cast<int>(i + 1);
    }
    return 0;
}

GridCell* GridModel::GetCell(std::size_t row, int column)
{
    if (row >= count_ || column < 1)
        return nullptr;
    std::vector<GridCell>& cells = rows_[row].cells;
    return static_cast<std::size_t>(column) <= cells.size() ? &cells[static_cast<std::size_t>(column - 1)] : nullptr;
}

const GridCell* GridModel::GetCell(std::size_t row, int column) const
{
    return const_cast<GridModel*>(this)->GetCell(row, column);
}

// The reference lasts until the rows move, which a later AppendRow that grows the list or a Sort
// does.
GridRow& GridModel::AppendRow()
{
    if (count_ == rows_.size())
        rows_.emplace_back();
    GridRow& row = rows_[count_++];
    row.programme = ProgrammeHandle();
    row.itemData = 0;
    row.textColour = GridCell::kDefaultColour;
    row.backColour = GridCell::kDefaultColour;
    row.cells.resize(columns_.size());
    for (GridCell& cell : row.cells)
        cell.Reset();
    row.fillPosition = nextFillPosition_++;
    if (listener_ != nullptr)
        listener_->OnRowsAppended(1);
    return row;
}

// Flags beyond the rows in use are ignored, and rows without a flag are kept.
void GridModel::DeleteRows(const std::vector<bool>& marked)
{
    const std::size_t count = std::min(count_, marked.size());
    std::size_t kept = 0;
    for (std::size_t row = 0; row < count_; ++row) {
        if (row < count && marked[row])
            continue;
        // Swapping rather than moving leaves the deleted rows behind the kept ones, storage
        // intact, for AppendRow.
        if (kept != row)
            std::swap(rows_[kept], rows_[row]);
        ++kept;
    }
    const std::size_t before = count_;
    count_ = kept;
    if (listener_ == nullptr || kept == before)
        return;
    // Going from the end keeps the positions still to be reported valid: marks on rows 1, 2 and 4
    // are reported as (4, 1) and then (1, 2).
    for (std::size_t end = count; end > 0;) {
        if (!marked[end - 1]) {
            --end;
            continue;
        }
        std::size_t first = end - 1;
        while (first > 0 && marked[first - 1])
            --first;
        listener_->OnRowsDeleted(first, end - first);
        end = first;
    }
}

void GridModel::DeleteAllRows()
{
    const std::size_t count = count_;
    count_ = 0;
    nextFillPosition_ = 0;
    if (count > 0 && listener_ != nullptr)
        listener_->OnRowsDeleted(0, count);
}

void GridModel::NotifyRowChanged(std::size_t row)
{
    if (row < count_ && listener_ != nullptr)
        listener_->OnRowChanged(row);
}

int GridModel::FindProgrammeRow(const CKdTopic* topic) const
{
    for (std::size_t i = 0; i < count_; ++i) {
        if (rows_[i].programme.Names(topic))
            return static_cast<int>(i);
    }
    return -1;
}

void GridModel::SetSortColumn(int column, bool ascending)
{
    // Column 0 is accepted and sorts by fill position.
    sortColumn_ = column < 0 || static_cast<std::size_t>(column) > columns_.size() ? kNoSortColumn : column;
    sortAscending_ = ascending;
}

void GridModel::Sort()
{
    if (sortColumn_ == kNoSortColumn || count_ < 2)
        return;
    const GridRowOrder order(sortColumn_, sortAscending_);
    std::vector<GridRowOrder::Key> keys;
    keys.reserve(count_);
    for (std::size_t i = 0; i < count_; ++i)
        keys.push_back(order.KeyOf(rows_[i], i));
    // The keys view the texts inside the rows, so no row may move before this sort is done.
    std::sort(keys.begin(), keys.end(), order);
    std::vector<GridRow> sorted;
    sorted.reserve(rows_.size());
    for (const GridRowOrder::Key& key : keys)
        sorted.push_back(std::move(rows_[key.row]));
    // The spare rows come along, so that their storage survives for refills.
    for (std::size_t i = count_; i < rows_.size(); ++i)
        sorted.push_back(std::move(rows_[i]));
    rows_ = std::move(sorted);
    if (listener_ != nullptr)
        listener_->OnRowsChanged();
}
