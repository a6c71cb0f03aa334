/*
 * Keeps the first three pictures of a cell in a fixed array and later ones in a vector on the
 * heap. AddImage fills the array before it creates the vector, so a vector stands only behind a
 * full array, and readers rely on that order. Copying clones the vector.
 */
#include "views/logic/GridCell.h"

#include <limits>

GridCell::GridCell(const GridCell& other)
    : text(other.text), itemData(other.itemData), alignment(other.alignment), imageList_(other.imageList_),
      count_(other.count_), inline_(other.inline_),
      more_(other.more_ ? std::make_unique<std::vector<Picture>>(*other.more_) : nullptr)
{
}

GridCell& GridCell::operator=(const GridCell& other)
{
    // The copy is finished before this cell is touched, so a failed allocation leaves the old
    // contents in place.
    if (this != &other)
        *this = GridCell(other);
    return *this;
}

void GridCell::AddImage(std::uint32_t index, std::uint32_t spacing)
{
    constexpr std::uint32_t kMost = std::numeric_limits<std::uint16_t>::max();
    if (index > kMost || spacing > kMost)
        return;
    const Picture picture {static_cast<std::uint16_t>(index), static_cast<std::uint16_t>(spacing)};
    if (count_ < kInline && !more_) {
        inline_[count_++] = picture;
        return;
    }
    if (!more_)
        more_ = std::make_unique<std::vector<Picture>>();
    more_->push_back(picture);
}

void GridCell::RemoveImage(std::size_t position)
{
    std::vector<Picture> pictures = GetPictures();
    if (position >= pictures.size())
        return;
    pictures.erase(pictures.begin() + static_cast<std::ptrdiff_t>(position));
    // Adding the rest anew closes the gap in the array: of five pictures, removing position 1
    // leaves three inline and one in the vector.
    RemoveAllImages();
    for (const Picture& picture : pictures)
        AddImage(picture.index, picture.spacing);
}

void GridCell::RemoveAllImages()
{
    count_ = 0;
    more_.reset();
}

std::vector<GridCell::Picture> GridCell::GetPictures() const
{
    std::vector<Picture> pictures(inline_.begin(), inline_.begin() + count_);
    if (more_)
        pictures.insert(pictures.end(), more_->begin(), more_->end());
    return pictures;
}

void GridCell::Reset()
{
    text.clear();
    itemData = 0;
    alignment = Alignment::Left;
    imageList_ = ImageList::Small;
    RemoveAllImages();
}
