#pragma once
// The triangle a column header draws at the right end of its caption room
// when the grid sorts by that column: a square as large as the header
// font's "M" less 4 pixels, and at most the room's height less 4, pointing
// up for an ascending sort and down otherwise. It is left out when the
// header is too narrow for it; the caption then ends where it begins.

#include <optional>

#include "views/logic/PictureRowLayout.h"

class SortTriangle {
public:
    struct Point {
        int x = 0;
        int y = 0;
        bool operator==(const Point&) const = default;
    };
    struct Placement {
        // Tip first, then the two corners of the base.
        Point points[3];
        // Where the caption's room ends now.
        int captionRight = 0;
    };

    // The room is the header cell less its margin on either side.
    static std::optional<Placement> Place(const PictureRowLayout::Rect& room, int margin, int letterHeight,
                                          bool ascending);
};
