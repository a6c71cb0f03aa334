#pragma once
// The pictures of the dialogs' trees and grids, drawn in code, each by the
// resource number the windows take it by (24 x 16, white transparent), and
// the image lists made of them: fixed pictures followed by one channel logo
// per channel. A channel the logo module has no picture for gets an empty
// one, so that every later channel keeps its own.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include <wx/bitmap.h>
#include <wx/imaglist.h>

class CKdKernel;

class DialogArt {
public:
    static constexpr int kWidth = 24;
    static constexpr int kHeight = 16;

    static wxBitmap Picture(int resource);
    // A list of the pictures, then the logos of the channels, in order.
    static std::unique_ptr<wxImageList> MakeList(std::initializer_list<int> resources, const CKdKernel* kernel = nullptr,
                                                 const std::vector<std::uint16_t>& channels = {});
    // The ids of the kernel's channels, in kernel order.
    static std::vector<std::uint16_t> KernelChannels(const CKdKernel& kernel);
};
