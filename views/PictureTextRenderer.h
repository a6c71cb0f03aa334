#pragma once
// Draws a grid cell as a row of pictures followed by its text: the
// selection in the desktop's highlight colours, otherwise the cell's own
// colours; pictures from the cell's image list where PictureRowLayout puts
// them, centred in the row's height; the text after them, aligned as the
// cell says while it fits, else from its start and cut at the cell's edge
// (CellTextFit). Its best size makes room for text, pictures and margins.

#include <vector>

#include <wx/grid.h>

#include "views/logic/PictureRowLayout.h"

class GridCell;
class wxImageList;

class PictureTextRenderer : public wxGridCellRenderer {
public:
    // The margin on either side of a cell's contents.
    static constexpr int kMargin = PictureRowLayout::kCellMargin;

    // The cell's whole text when the cell cuts it; empty otherwise.
    static wxString CutText(wxGrid& grid, int row, int col);

    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override;
    wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override;
    wxGridCellRenderer* Clone() const override { return new PictureTextRenderer; }

private:
    static PictureRowLayout::Result Layout(const std::vector<PictureRowLayout::Item>& items, bool hasImageList,
                                           const wxRect& rect);
    // Where the text goes in the cell's rectangle: from where the pictures
    // leave it to the right margin.
    static wxRect TextRoom(int textLeft, const wxRect& rect);
};
