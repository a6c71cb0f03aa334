#pragma once
// The grid window as the grid's logic drives it: the focus cell, whole-row
// selection, scrolling, redraw, the caption line, the filter tabs and the
// image lists. Rows count from 0, columns as GridModel counts them (1 is the
// first shown column). The window implements it over wxGrid; tests use a
// recording fake.

#include <string>
#include <vector>

#include "views/logic/ColumnFit.h"

class GridWidget {
public:
    virtual ~GridWidget() = default;

    // -1 when there is none.
    virtual int GetFocusRow() const = 0;
    virtual int GetFocusColumn() const = 0;
    // Selects the row across all columns, puts the focus cell on (row,
    // column) and scrolls the row into view.
    virtual void SelectRow(int row, int column) = 0;
    // Whether the row's cell in column 1 is selected.
    virtual bool IsRowSelected(int row) const = 0;
    // The rows of the selected block, -1 for both without a selection.
    virtual void GetSelectionRange(int& first, int& last) const = 0;

    // Off while a fill runs; on again repaints with the scroll bars reset.
    virtual void SetRedraw(bool on) = 0;
    virtual void FocusGrid() = 0;
    // The whole caption line, Windows-1251.
    virtual void SetCaption(const std::string& text) = 0;

    virtual void SetTabs(const std::vector<std::string>& titles) = 0;
    virtual void SelectTab(int index) = 0;
    virtual int GetSelectedTab() const = 0;

    // Rebuilds both image lists from the kernel's channels and categories.
    virtual void RebuildImageLists() = 0;
    // How default column widths fit the window; as given without it.
    virtual ColumnFit GetColumnFit() const { return {}; }
};
