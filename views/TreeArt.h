#pragma once
// The navigation tree's own pictures (24 x 16), drawn in code, by their
// entry of the tree's image list (TreeImageLayout): the calendar of the
// roots and weeks, stand-ins for the encyclopedia modes' pictures, and a
// calendar page per weekday, each in a normal and a selected form. White is
// the list's transparent colour.

#include <wx/bitmap.h>

class TreeArt {
public:
    // Entries 0 to TreeImageLayout::kFirstLogo - 1.
    static wxBitmap Picture(int entry);
};
