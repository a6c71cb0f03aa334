#pragma once
// The programme grid's own small pictures, drawn in code: marks, review
// states, what a film has, start-time confirmations, genres, country flags,
// festival stars and honours, each by the resource number the small image
// list takes it by, and the stand-ins for a channel logo or a category
// picture the logo module does not give. White is the lists' transparent
// colour; the pictures use off-white where they mean white.

#include <wx/bitmap.h>

class GridArt {
public:
    // 16 x 16.
    static wxBitmap SmallPicture(int resource);
    static wxBitmap CategoryPlaceholder(int index);
    // 24 x 16.
    static wxBitmap LogoPlaceholder(int index);
};
