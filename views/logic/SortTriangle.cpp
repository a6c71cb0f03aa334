/*
 * Computes the corners of the sort triangle and the caption's new right end, without drawing.
 */
#include "views/logic/SortTriangle.h"

#include <algorithm>

std::optional<SortTriangle::Placement> SortTriangle::Place(const PictureRowLayout::Rect& room, int margin,
                                                           int letterHeight, bool ascending)
{
    const int height = room.bottom - room.top;
    const int size = std::min(letterHeight - 4, height - 4);
    // Adding both margins back compares the size with the whole cell: in a room 10 wide with
    // margin 3, size 15 is placed and 16 is not.
    if (size <= 0 || size + room.left >= room.right + 2 * margin)
        return std::nullopt;
    Placement placement;
    const int left = room.right - size;
    const int top = room.top + (height - size) / 2;
    const int bottom = top + size;
    const int middle = left + size / 2;
    const int tip = ascending ? top : bottom;
    const int base = ascending ? bottom : top;
    placement.points[0] = {middle, tip};
    placement.points[1] = {left, base};
    placement.points[2] = {room.right, base};
    placement.captionRight = left;
    return placement;
}
