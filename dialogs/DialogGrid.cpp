/*
 * Turns a layout's grid into a read-only view over a GridTable and later takes the two apart. The
 * grid does not own the table, so Detach must run while the table still exists.
 */
#include "dialogs/DialogGrid.h"

#include <algorithm>

#include <wx/grid.h>
#include <wx/imaglist.h>

#include "views/GridTable.h"
#include "views/PictureTextRenderer.h"

void DialogGrid::Attach(wxGrid& grid, GridTable& table, wxImageList* images)
{
    table.SetImageLists(images, images);
    // With false the grid leaves the table's deletion to its owner.
    grid.SetTable(&table, false, wxGrid::wxGridSelectRows);
    table.SetGrid(&grid);
    grid.SetRowLabelSize(0);
    grid.SetColLabelSize(grid.GetCharHeight() + 8);
    grid.SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    int height = grid.GetCharHeight() + 6;
    if (images != nullptr && images->GetImageCount() > 0)
        height = std::max(height, images->GetSize().GetHeight() + 4);
    grid.SetDefaultRowSize(height, true);
    grid.EnableEditing(false);
    grid.DisableDragRowSize();
    grid.DisableDragColMove();
    grid.DisableDragGridSize();
    grid.SetCellHighlightPenWidth(0);
    grid.SetCellHighlightROPenWidth(0);
    // The grid takes over the new renderer and releases it itself.
    grid.SetDefaultRenderer(new PictureTextRenderer);
}

void DialogGrid::FitColumns(wxGrid& grid)
{
    for (int column = 0; column < grid.GetNumberCols(); ++column) {
        const int given = grid.GetColSize(column);
        grid.AutoSizeColumn(column, false);
        // Fitting can also narrow a column, so the larger width wins: given 120 and fitted 90, it
        // stays 120.
        grid.SetColSize(column, std::max(given, grid.GetColSize(column)));
    }
}

void DialogGrid::Detach(wxGrid& grid, GridTable& table)
{
    table.SetGrid(nullptr);
    delete &grid;
}
