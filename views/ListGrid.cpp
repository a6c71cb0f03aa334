/*
 * Draws the column captions and the focus frame of a wxGrid in place of the toolkit's versions. A
 * caption is built up in layers: background, border, sort triangle, then the text in whatever
 * width the triangle leaves. The frame is one thin rectangle around the cursor cell.
 */
#include "views/ListGrid.h"

#include <wx/dc.h>
#include <wx/settings.h>

#include "views/PictureTextRenderer.h"
#include "views/logic/SortTriangle.h"

ListGrid::ListGrid(wxWindow* parent, wxWindowID id, long style)
    : wxGrid(parent, id, wxDefaultPosition, wxDefaultSize, style)
{
}

void ListGrid::DrawColLabel(wxDC& dc, int col)
{
    // A hidden column or header has no room to draw in.
    if (GetColWidth(col) <= 0 || GetColLabelSize() <= 0)
        return;
    wxRect rect(GetColLeft(col), 0, GetColWidth(col), GetColLabelSize());
    {
        const wxDCBrushChanger brush(dc, GetGridColLabelWindow()->GetBackgroundColour());
        const wxDCPenChanger pen(dc, *wxTRANSPARENT_PEN);
        dc.DrawRectangle(rect);
    }
    headerRenderer_.DrawBorder(*this, dc, rect);

    constexpr int kMargin = PictureTextRenderer::kMargin;
    wxRect caption = rect;
    if (IsSortingBy(col)) {
        // Deflate changes the rectangle it is called on, so it works on a copy and the full header
        // rectangle stays as it was.
        const wxRect room = wxRect(rect).Deflate(kMargin, 0);
        dc.SetFont(GetLabelFont());
        const int letter = dc.GetTextExtent("M").GetHeight();
        // The layout takes right and bottom edges as exclusive, while wxRect gives the last pixel
        // inside, hence the + 1. When no placement comes back, the caption keeps the full width.
        const std::optional<SortTriangle::Placement> triangle =
            SortTriangle::Place({room.GetLeft(), room.GetTop(), room.GetRight() + 1, room.GetBottom() + 1}, kMargin,
                                letter, IsSortOrderAscending());
        if (triangle) {
            wxPoint points[3];
            for (int i = 0; i < 3; ++i)
                points[i] = wxPoint(triangle->points[i].x, triangle->points[i].y);
            const wxDCBrushChanger brush(dc, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
            const wxDCPenChanger pen(dc, wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW));
            dc.DrawPolygon(3, points);
            // Back from exclusive to inclusive: a captionRight of 80 makes 79 the caption's last
            // pixel.
            caption.SetRight(triangle->captionRight - 1);
        }
    }
    int horizontal = wxALIGN_LEFT;
    int vertical = wxALIGN_CENTRE;
    GetColLabelAlignment(&horizontal, &vertical);
    headerRenderer_.DrawLabel(*this, dc, GetColLabelValue(col), caption, horizontal, vertical,
                              GetColLabelTextOrientation());
}

void ListGrid::DrawCellHighlight(wxDC& dc, const wxGridCellAttr* attr)
{
    const int row = GetGridCursorRow();
    const int col = GetGridCursorCol();
    if (attr == nullptr || row < 0 || col < 0 || GetColWidth(col) <= 0 || GetRowHeight(row) <= 0)
        return;
    const wxColour colour = IsInSelection(row, col) ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)
                                                    : attr->GetTextColour();
    // With an empty brush the rectangle is only an outline and the cell's content stays visible.
    const wxDCBrushChanger brush(dc, *wxTRANSPARENT_BRUSH);
    const wxDCPenChanger pen(dc, wxPen(colour));
    dc.DrawRectangle(CellToRect(row, col));
}
