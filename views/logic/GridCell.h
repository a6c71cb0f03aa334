#pragma once
// One cell of a grid: its text, its sort key (the item data), the alignment
// of its text and a row of pictures drawn in front of the text, each
// followed by a gap given in percent of the cell margin. The pictures come
// from one of the view's image lists. The cells of a row share the row's
// colours. Texts are Windows-1251.
//
// A grid holds thousands of cells, so a cell keeps its first pictures in
// itself and only a longer row of pictures elsewhere.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GridCell {
public:
    // A colour that is not set: the grid's default colour is drawn.
    static constexpr std::uint32_t kDefaultColour = 0xFF000000;
    // The gap after a picture that is one full margin wide.
    static constexpr std::uint32_t kFullSpacing = 100;

    enum class ImageList : std::uint8_t { Small, Logos };
    enum class Alignment : std::uint8_t { Left, Centre, Right };

    struct Picture {
        std::uint16_t index = 0;
        std::uint16_t spacing = kFullSpacing;
        bool operator==(const Picture&) const = default;
    };

    GridCell() = default;
    GridCell(const GridCell& other);
    GridCell& operator=(const GridCell& other);
    GridCell(GridCell&&) noexcept = default;
    GridCell& operator=(GridCell&&) noexcept = default;
    ~GridCell() = default;

    std::string text;
    std::uint32_t itemData = 0;
    Alignment alignment = Alignment::Left;

    void SetImageList(ImageList list) { imageList_ = list; }
    ImageList GetImageList() const { return imageList_; }
    std::size_t GetImageCount() const { return count_ + (more_ ? more_->size() : 0); }
    // The caller stays within the count.
    Picture GetPictureAt(std::size_t position) const
    {
        return position < count_ ? inline_[position] : (*more_)[position - count_];
    }
    std::uint32_t GetImageAt(std::size_t position) const { return GetPictureAt(position).index; }
    // Indexes and spacings beyond 16 bits are not kept.
    void AddImage(std::uint32_t index, std::uint32_t spacing);
    void RemoveImage(std::size_t position);
    void RemoveAllImages();
    std::vector<Picture> GetPictures() const;

    // Everything back to an empty cell on the small list; the storage of
    // its text is kept.
    void Reset();

private:
    static constexpr std::size_t kInline = 3;

    ImageList imageList_ = ImageList::Small;
    std::uint8_t count_ = 0;
    std::array<Picture, kInline> inline_ {};
    std::unique_ptr<std::vector<Picture>> more_;
};
