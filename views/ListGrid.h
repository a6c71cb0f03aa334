#pragma once
// The grid control of the list pane: a wxGrid whose column header draws the
// sort triangle at the right end of the sorted column's caption, and which
// frames its focus cell in the cell's text colour instead of the toolkit's
// thick cursor.

#include <wx/grid.h>

class ListGrid : public wxGrid {
public:
    ListGrid(wxWindow* parent, wxWindowID id, long style);

    void DrawColLabel(wxDC& dc, int col) override;
    void DrawCellHighlight(wxDC& dc, const wxGridCellAttr* attr) override;

private:
    wxGridColumnHeaderRendererDefault headerRenderer_;
};
