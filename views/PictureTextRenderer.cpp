#include "views/PictureTextRenderer.h"

#include <vector>

#include <wx/dc.h>
#include <wx/imaglist.h>
#include <wx/settings.h>

#include "ui/WxText.h"
#include "views/GridTable.h"
#include "views/logic/PictureRowLayout.h"

namespace {

const GridCell* CellOf(wxGrid& grid, int row, int col, wxImageList*& images)
{
    auto* table = dynamic_cast<GridTable*>(grid.GetTable());
    if (table == nullptr)
        return nullptr;
    const GridCell* cell = table->GetCellAt(row, col);
    images = cell == nullptr ? nullptr : table->GetImageList(*cell);
    return cell;
}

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

} // namespace

void PictureTextRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
                               bool isSelected)
{
    if (rect.width <= 0 || rect.height <= 0)
        return;
    wxImageList* images = nullptr;
    const GridCell* cell = CellOf(grid, row, col, images);

    const wxColour back = isSelected ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT) : attr.GetBackgroundColour();
    const wxColour text = isSelected ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT) : attr.GetTextColour();
    dc.SetBrush(wxBrush(back));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
    if (cell == nullptr)
        return;

    const wxDCClipper clip(dc, rect);
    const std::vector<PictureRowLayout::Item> items = ItemsOf(*cell, images);
    const PictureRowLayout::Result layout = PictureRowLayout::Layout(
        {rect.GetLeft(), rect.GetTop(), rect.GetRight() + 1, rect.GetBottom() + 1}, kMargin, items, images != nullptr);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!layout.pictures[i].drawn)
            continue;
        const int top = rect.GetTop() + (rect.height - items[i].size->height) / 2;
        images->Draw(static_cast<int>(cell->GetImageAt(i)), dc, layout.pictures[i].x, top,
                     wxIMAGELIST_DRAW_TRANSPARENT);
    }
    if (cell->text.empty())
        return;
    dc.SetFont(attr.GetFont());
    dc.SetTextForeground(text);
    dc.SetBackgroundMode(wxTRANSPARENT);
    const wxRect textRect(layout.textLeft, rect.GetTop(), rect.GetRight() - kMargin - layout.textLeft + 1, rect.height);
    if (textRect.width <= 0)
        return;
    int horizontal = wxALIGN_LEFT;
    int vertical = wxALIGN_CENTRE;
    attr.GetAlignment(&horizontal, &vertical);
    grid.DrawTextRectangle(dc, ToWx(cell->text), textRect, horizontal, vertical);
}

wxSize PictureTextRenderer::GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col)
{
    wxImageList* images = nullptr;
    const GridCell* cell = CellOf(grid, row, col, images);
    if (cell == nullptr)
        return wxSize(2 * kMargin, 2 * kMargin);
    dc.SetFont(attr.GetFont());
    const wxSize text = cell->text.empty() ? wxSize(0, dc.GetCharHeight()) : dc.GetTextExtent(ToWx(cell->text));
    const PictureRowLayout::Size extent = PictureRowLayout::Extent(
        {text.GetWidth(), text.GetHeight()}, kMargin, ItemsOf(*cell, images), images != nullptr);
    return wxSize(extent.width, extent.height);
}
