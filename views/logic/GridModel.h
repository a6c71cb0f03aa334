#pragma once
// The contents of a grid without the window: its columns (caption, width,
// the column id that filled it) and its data rows, the sort column and
// direction, and the one listener (the window's table) that is told of every
// change, row counts first of all, so that the window never reads a row it
// does not know of or misses one.
//
// Columns are counted as the grid counts them: column 0 is the hidden column
// that carries the row's programme, the shown columns are 1 to n and a row's
// cell k - 1 belongs to column k. Rows count from 0.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "views/logic/GridRow.h"

class GridModel {
public:
    struct Column {
        std::string caption; // Windows-1251
        int width = 0;       // pixels; 0 hides the column
        std::uint32_t id = 0;
        // Above 0 the width follows the window (FitToWidth), at least this;
        // such a width is the window's, not the user's, and is not kept.
        int fitMinimum = 0;
    };

    class Listener {
    public:
        virtual ~Listener() = default;
        // Every row and column went; the columns are new.
        virtual void OnColumnsReset() = 0;
        virtual void OnRowsAppended(std::size_t count) = 0;
        virtual void OnRowsDeleted(std::size_t position, std::size_t count) = 0;
        // Any row may hold other contents (a sort moved them).
        virtual void OnRowsChanged() = 0;
        virtual void OnRowChanged(std::size_t row) = 0;
    };

    // No sort column: rows stay where they were added.
    static constexpr int kNoSortColumn = -1;

    void SetListener(Listener* listener) { listener_ = listener; }

    // ---- columns ----

    // Deletes every row and column and takes the new columns.
    void ResetColumns(std::vector<Column> columns);
    std::size_t GetColumnCount() const { return columns_.size(); }
    const std::vector<Column>& GetColumns() const { return columns_; }
    // Shown columns from 1.
    const Column& GetColumn(int column) const { return columns_[static_cast<std::size_t>(column - 1)]; }
    // The user's width: the column no longer follows the window.
    void SetColumnWidth(int column, int width);
    // The column that follows the window takes what the others leave of
    // the available width, never less than its minimum; false when no
    // width changed.
    bool FitToWidth(int available) { return FitToWidth(columns_, available); }
    static bool FitToWidth(std::vector<Column>& columns, int available);
    // The shown column that the id filled, 0 when none did.
    int FindColumn(std::uint32_t id) const;

    // ---- rows ----

    std::size_t GetRowCount() const { return count_; }
    GridRow& GetRow(std::size_t row) { return rows_[row]; }
    const GridRow& GetRow(std::size_t row) const { return rows_[row]; }
    // The cell of a shown column; null outside the grid.
    GridCell* GetCell(std::size_t row, int column);
    const GridCell* GetCell(std::size_t row, int column) const;

    // A new last row with one empty cell per column. Rows deleted before
    // lend it their storage, so that refills allocate little.
    GridRow& AppendRow();
    // Deletes the rows marked (one flag per row) in one pass; the listener
    // hears of each run of them, the last first.
    void DeleteRows(const std::vector<bool>& marked);
    void DeleteAllRows();
    // Tells the listener that a row's cells changed.
    void NotifyRowChanged(std::size_t row);

    // The first row holding this programme; -1 when none.
    int FindProgrammeRow(const CKdTopic* topic) const;

    // ---- sorting ----

    int GetSortColumn() const { return sortColumn_; }
    bool IsSortAscending() const { return sortAscending_; }
    void SetSortColumn(int column, bool ascending);
    // Sorts by the sort column in its direction; no sort column keeps the
    // rows as they are.
    void Sort();

private:
    std::vector<Column> columns_;
    // The rows in use come first; the ones after them are kept for reuse.
    std::vector<GridRow> rows_;
    std::size_t count_ = 0;
    std::size_t nextFillPosition_ = 0;
    int sortColumn_ = kNoSortColumn;
    bool sortAscending_ = true;
    Listener* listener_ = nullptr;
};
