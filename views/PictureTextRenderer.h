#pragma once
// Draws a grid cell as a row of pictures followed by its text: the
// selection in the desktop's highlight colours, otherwise the cell's own
// colours; pictures from the cell's image list where PictureRowLayout puts
// them, centred in the row's height; the text after them, cut at the cell's
// edge. Its best size makes room for text, pictures and margins.

#include <wx/grid.h>

class PictureTextRenderer : public wxGridCellRenderer {
public:
    // The margin on either side of a cell's contents.
    static constexpr int kMargin = 3;

    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override;
    wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override;
    wxGridCellRenderer* Clone() const override { return new PictureTextRenderer; }
};
