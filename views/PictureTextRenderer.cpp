/*
 * Draws a grid cell as a row of pictures followed by its text, and measures it for automatic
 * sizing. The cell and its image list come from the GridTable behind the grid, not from the string
 * value wxGrid would pass. Draw and CutText share Layout and TextRoom, so the answer whether a
 * text is cut rests on the same room it is drawn in.
 */
#include "views/PictureTextRenderer.h"

#include <vector>

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/settings.h>

#include "ui/WxText.h"
#include "views/GridTable.h"
#include "views/logic/CellTextFit.h"
#include "views/logic/PictureRowLayout.h"

namespace {

// With a table of another kind, images is left as it was, so callers set it to null first.
const GridCell* CellOf(wxGrid& grid, int row, int col, wxImageList*& images)
{
    auto* table = dynamic_cast<GridTable*>(grid.GetTable());
    if (table == nullptr)
        return nullptr;
    const GridCell* cell = table->GetCellAt(row, col);
    images = cell == nullptr ? nullptr : table->GetImageList(*cell);
    return cell;
}

// A picture the list does not have still gets an item, only without a size, so that index i means
// the same picture in the cell, the items and the layout.
std::vector<PictureRowLayout::Item> ItemsOf(const GridCell& cell, wxImageList* images)
{
    std::vector<PictureRowLayout::Item> items;
    for (std::size_t i = 0; i < cell.GetImageCount(); ++i) {
        const GridCell::Picture picture = cell.GetPictureAt(i);
        PictureRowLayout::Item item;
        item.spacing = picture.spacing;
        int width = 0;
        int height = 0;
        if (images != nullptr && static_cast<int>(picture.index) < images->GetImageCount()
            && images->GetSize(static_cast<int>(picture.index), width, height))
            item.size = PictureRowLayout::Size {width, height};
        items.push_back(item);
    }
    return items;
}

CellTextFit::Align AlignOf(int horizontal)
{
    // The value may carry vertical flags too, so single bits are tested; left has no bit of its
    // own and is what remains.
    if (horizontal & wxALIGN_CENTRE_HORIZONTAL)
        return CellTextFit::Align::Centre;
    return (horizontal & wxALIGN_RIGHT) ? CellTextFit::Align::Right : CellTextFit::Align::Left;
}

int HorizontalOf(CellTextFit::Align align)
{
    switch (align) {
    case CellTextFit::Align::Centre:
        return wxALIGN_CENTRE_HORIZONTAL;
    case CellTextFit::Align::Right:
        return wxALIGN_RIGHT;
    case CellTextFit::Align::Left:
        break;
    }
    return wxALIGN_LEFT;
}

} // namespace

// Turns wxRect's inclusive edges into exclusive ones: a cell at x 10 with width 100 has GetRight()
// 109 and is passed on as 10 to 110.
PictureRowLayout::Result PictureTextRenderer::Layout(const std::vector<PictureRowLayout::Item>& items,
                                                    bool hasImageList, const wxRect& rect)
{
    return PictureRowLayout::Layout({rect.GetLeft(), rect.GetTop(), rect.GetRight() + 1, rect.GetBottom() + 1},
                                    kMargin, items, hasImageList);
}

// The room runs from the text's start to the margin before the right edge. With a right edge of
// 109, a margin of 2 and the text at 30 the width is 109 - 2 - 30 + 1 = 78, pixels 30 to 107. It
// can come out zero or negative when the pictures fill the cell.
wxRect PictureTextRenderer::TextRoom(int textLeft, const wxRect& rect)
{
    return wxRect(textLeft, rect.GetTop(), rect.GetRight() - kMargin - textLeft + 1, rect.height);
}

// Returns the whole text when the cell shows only part of it, and an empty string when it fits or
// there is nothing to show.
wxString PictureTextRenderer::CutText(wxGrid& grid, int row, int col)
{
    if (row < 0 || col < 0 || row >= grid.GetNumberRows() || col >= grid.GetNumberCols())
        return wxString();
    wxImageList* images = nullptr;
    const GridCell* cell = CellOf(grid, row, col, images);
    if (cell == nullptr || cell->text.empty())
        return wxString();
    const wxRect rect = grid.CellToRect(row, col);
    const wxRect room = TextRoom(Layout(ItemsOf(*cell, images), images != nullptr, rect).textLeft, rect);
    wxClientDC dc(grid.GetGridWindow());
    dc.SetFont(grid.GetCellFont(row, col));
    const wxString text = ToWx(cell->text);
    return CellTextFit::IsCut(dc.GetTextExtent(text).GetWidth(), room.width) ? text : wxString();
}

void PictureTextRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
                               bool isSelected)
{
    if (rect.width <= 0 || rect.height <= 0)
        return;
    wxImageList* images = nullptr;
    const GridCell* cell = CellOf(grid, row, col, images);

    const wxColour back = isSelected ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT) : attr.GetBackgroundColour();
    const wxColour ink = isSelected ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT) : attr.GetTextColour();
    // The background is painted before the cell is looked at, so a place without a cell is still
    // cleared.
    dc.SetBrush(wxBrush(back));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
    if (cell == nullptr)
        return;

    const wxDCClipper clip(dc, rect);
    const std::vector<PictureRowLayout::Item> items = ItemsOf(*cell, images);
    const PictureRowLayout::Result layout = Layout(items, images != nullptr, rect);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Only a drawn picture may go on: the next lines read its size and the image list, and
        // either can be absent otherwise.
        if (!layout.pictures[i].drawn)
            continue;
        // Centres the picture vertically: 16 pixels in a row of 24 start 4 below the top.
        const int top = rect.GetTop() + (rect.height - items[i].size->height) / 2;
        images->Draw(static_cast<int>(cell->GetImageAt(i)), dc, layout.pictures[i].x, top,
                     wxIMAGELIST_DRAW_TRANSPARENT);
    }
    if (cell->text.empty())
        return;
    dc.SetFont(attr.GetFont());
    dc.SetTextForeground(ink);
    dc.SetBackgroundMode(wxTRANSPARENT);
    const wxRect textRect = TextRoom(layout.textLeft, rect);
    // The pictures left no room, and a clipping region of no width must not be set up.
    if (textRect.width <= 0)
        return;
    int horizontal = wxALIGN_LEFT;
    int vertical = wxALIGN_CENTRE;
    attr.GetAlignment(&horizontal, &vertical);
    const wxString text = ToWx(cell->text);
    // Only a text that is not left-aligned moves when it is cut.
    if (const CellTextFit::Align wanted = AlignOf(horizontal); wanted != CellTextFit::Align::Left)
        horizontal = HorizontalOf(CellTextFit::Placement(wanted, dc.GetTextExtent(text).GetWidth(), textRect.width));
    // Narrows the clipping to the text's room, so a long text stays out of the pictures and the
    // right margin.
    const wxDCClipper clipText(dc, textRect);
    grid.DrawTextRectangle(dc, text, textRect, horizontal, vertical);
}

wxSize PictureTextRenderer::GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col)
{
    wxImageList* images = nullptr;
    const GridCell* cell = CellOf(grid, row, col, images);
    if (cell == nullptr)
        return wxSize(2 * kMargin, 2 * kMargin);
    dc.SetFont(attr.GetFont());
    // An empty text still counts with the font's height, so a cell with pictures alone does not
    // ask for less than a line of text.
    const wxSize text = cell->text.empty() ? wxSize(0, dc.GetCharHeight()) : dc.GetTextExtent(ToWx(cell->text));
    const PictureRowLayout::Size extent = PictureRowLayout::Extent(
        {text.GetWidth(), text.GetHeight()}, kMargin, ItemsOf(*cell, images), images != nullptr);
    return wxSize(extent.width, extent.height);
}
