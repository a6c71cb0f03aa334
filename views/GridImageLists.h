#pragma once
// The programme grid's two image lists: the small list (16 x 16) with the
// program's own pictures at their fixed entries and one picture per kernel
// category after them, and the logo list (24 x 16) with one logo per kernel
// channel, both in kernel order and taken from the logo module. Where the
// module has no picture a stand-in is added, so that the entries after it
// keep their numbers; a picture of another size is scaled to the list's.

#include <cstddef>
#include <memory>
#include <optional>

#include <wx/imaglist.h>

#include "core/ModuleBitmap.h"

class CKdKernel;

class GridImageLists {
public:
    // Both lists anew; without a kernel only the program's own pictures.
    void Rebuild(const CKdKernel* kernel);

    // The logo of the kernel's channel at the position, 24 x 16; a stand-in
    // when the logo module has none.
    static wxBitmap ChannelLogo(const CKdKernel& kernel, std::size_t position);

    wxImageList* GetSmall() const { return small_.get(); }
    wxImageList* GetLogos() const { return logos_.get(); }

    // The logo module's picture in that size; nothing for none.
    static std::optional<wxBitmap> ModuleBitmapOf(const std::optional<ModuleBitmap>& picture, int width, int height);

private:
    std::unique_ptr<wxImageList> small_;
    std::unique_ptr<wxImageList> logos_;
};
