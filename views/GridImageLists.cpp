/*
 * Fills the grid's two image lists from pictures drawn in code and pictures from the logo module.
 * Rebuild walks the kernel's categories and channels in order, and ModuleBitmapOf checks each
 * module picture and turns it into a bitmap. Both lists get white as the mask colour with each
 * entry. A rebuild destroys the earlier lists, so pointers taken from the getters before it must
 * be fetched again.
 */
#include "views/GridImageLists.h"

#include <optional>

#include <wx/image.h>

#include "core/CKdKernel.h"
#include "core/ModuleBitmap.h"
#include "views/GridArt.h"
#include "views/logic/GridImageLayout.h"

namespace {

// The logo module's kinds and size.
constexpr int kCategoryKind = 1;
constexpr int kChannelKind = 2;
constexpr int kSmallSize = 1;

} // namespace

std::optional<wxBitmap> GridImageLists::ModuleBitmapOf(const std::optional<ModuleBitmap>& picture, int width,
                                                       int height)
{
    if (!picture || picture->width <= 0 || picture->height <= 0
        || picture->pixels.size() != static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height))
        return std::nullopt;
    wxImage image(picture->width, picture->height, false);
    unsigned char* rgb = image.GetData();
    // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so 0x00FF8040 gives the
    // bytes 255, 128, 64. The size check above makes the loop fill the uncleared buffer exactly.
    for (const std::uint32_t pixel : picture->pixels) {
        *rgb++ = static_cast<unsigned char>(pixel >> 16);
        *rgb++ = static_cast<unsigned char>(pixel >> 8);
        *rgb++ = static_cast<unsigned char>(pixel);
    }
    // Nearest-neighbour scaling blends no colours, so white stays exactly white and still matches
    // the mask.
    if (picture->width != width || picture->height != height)
        image.Rescale(width, height, wxIMAGE_QUALITY_NEAREST);
    return wxBitmap(image, 24);
}

void GridImageLists::Rebuild(const CKdKernel* kernel)
{
    constexpr int kSmall = GridImageLayout::kSmallSize;
    const auto& resources = GridImageLayout::SmallResources();
    // Without a kernel both counts are zero, so the loops below never reach the null pointer.
    const std::size_t categories = kernel == nullptr ? 0 : kernel->GetCategories().size();
    const std::size_t channels = kernel == nullptr ? 0 : kernel->GetChannels().size();

    small_ = std::make_unique<wxImageList>(kSmall, kSmall, true, static_cast<int>(resources.size() + categories));
    for (const int resource : resources)
        small_->Add(GridArt::SmallPicture(resource), *wxWHITE);
    // Category i lands at entry resources.size() + i; with 40 resources, category 3 would be entry
    // 43.
    for (std::size_t i = 0; i < categories; ++i) {
        const auto picture =
            ModuleBitmapOf(kernel->GetBitmap(kCategoryKind, kernel->GetCategories()[i]->GetId(), kSmallSize), kSmall, kSmall);
        small_->Add(picture ? *picture : GridArt::CategoryPlaceholder(static_cast<int>(i)), *wxWHITE);
    }

    logos_ = std::make_unique<wxImageList>(GridImageLayout::kLogoWidth, GridImageLayout::kLogoHeight, true,
                                           static_cast<int>(channels));
    for (std::size_t i = 0; i < channels; ++i)
        logos_->Add(ChannelLogo(*kernel, i), *wxWHITE);
}

wxBitmap GridImageLists::ChannelLogo(const CKdKernel& kernel, std::size_t position)
{
    const auto picture = ModuleBitmapOf(kernel.GetBitmap(kChannelKind, kernel.GetChannels()[position]->GetId(), kSmallSize),
                                    GridImageLayout::kLogoWidth, GridImageLayout::kLogoHeight);
    return picture ? *picture : GridArt::LogoPlaceholder(static_cast<int>(position));
}
