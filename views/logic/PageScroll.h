#pragma once
// Where a page shown in a browser is scrolled to, in pixels from its top
// left corner.

struct PageScroll {
    int x = 0;
    int y = 0;
    bool operator==(const PageScroll&) const = default;
};
