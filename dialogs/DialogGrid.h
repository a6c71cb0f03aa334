#pragma once
// The grids of the dialogs (time-shift preview, statistics): a layout's grid
// shown through a GridTable over its model, read only, rows as tall as their
// pictures, the caption row on top and no row labels.

class GridTable;
class wxGrid;
class wxImageList;

class DialogGrid {
public:
    static void Attach(wxGrid& grid, GridTable& table, wxImageList* images);
    // Widens the columns whose texts or captions the given widths cut.
    static void FitColumns(wxGrid& grid);
    // Before the table goes: the grid reads it until it is destroyed.
    static void Detach(wxGrid& grid, GridTable& table);
};
