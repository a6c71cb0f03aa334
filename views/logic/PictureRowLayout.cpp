/*
 * Layout and Extent both step over pictures through Advance, so the room a cell asks for and the
 * positions it draws at use the same widths; Layout places, Extent only measures.
 */
#include "views/logic/PictureRowLayout.h"

#include <algorithm>

int PictureRowLayout::Advance(int width, int margin, std::uint32_t spacing)
{
    // The product is taken in 64 bits so that it cannot wrap before the division; margin 3 with
    // spacing 50 adds 1.
    return width + static_cast<int>(static_cast<long long>(margin) * spacing / 100);
}

PictureRowLayout::Result PictureRowLayout::Layout(const Rect& cell, int margin, const std::vector<Item>& items,
                                                  bool hasImageList)
{
    Result result;
    int left = cell.left + margin;
    const int right = cell.right - margin;
    for (const Item& item : items) {
        Placement placement;
        placement.x = left;
        placement.y = cell.top;
        if (item.size) {
            // The test lets a picture reach up to two margins past the
            // reduced rectangle, as the cells always have.
            placement.drawn = item.size->width + left <= right + 2 * margin &&
                              item.size->height + cell.top <= cell.bottom + 2 * margin;
            left += Advance(item.size->width, margin, item.spacing);
        }
        result.pictures.push_back(placement);
    }
    // For a cell at 0 with margin 3 and one 16-wide picture at spacing 100, left goes from 3 to 22
    // and the text starts at 25.
    result.textLeft = hasImageList ? left + margin : left;
    return result;
}

PictureRowLayout::Size PictureRowLayout::Extent(Size text, int margin, const std::vector<Item>& items,
                                                bool hasImageList)
{
    Size size = text;
    // Without an image list the items add nothing here, whereas Layout still advances past those
    // of known size.
    if (hasImageList) {
        for (const Item& item : items) {
            if (!item.size)
                continue;
            size.width += Advance(item.size->width, margin, item.spacing);
            size.height = std::max(size.height, item.size->height);
        }
    }
    size.width += 2 * margin;
    size.height += 2 * margin;
    return size;
}
