#pragma once
// The pictures of the dialogs' trees, drawn in code, 24 x 16 on white (the
// image lists' transparent colour), each by its resource number: the group
// nodes of the channel trees (157 closed, 158 open) and the nodes and
// sources of the information sources tree (177 and 171 the categories; a
// programme source chosen 178 and 172, not chosen 11206; a review source
// 175 and 176, 11208; a recommendation server 10027 and 10028, 11209).

#include <memory>

#include <wx/bitmap.h>
#include <wx/imaglist.h>

class CKdKernel;

class DialogArt {
public:
    static constexpr int kWidth = 24;
    static constexpr int kHeight = 16;

    static wxBitmap TreePicture(int resource);
    // The channel trees' list: the two group pictures, then one logo per
    // kernel channel in kernel order (a stand-in where the logo module has
    // none), so the channel at kernel position i has image 2 + i.
    static std::unique_ptr<wxImageList> ChannelImages(const CKdKernel& kernel);
    // The sources tree's list, images 0 to 10 in the order above.
    static std::unique_ptr<wxImageList> SourceImages();
};
