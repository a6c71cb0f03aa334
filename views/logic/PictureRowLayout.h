#pragma once
// Where a cell draws its row of pictures and where its text starts. The
// pictures are placed left to right from the cell's left edge less one
// margin; each one moves the next by its width plus its spacing's share of
// the margin. A picture that does not fit is not drawn but still takes its
// room; a picture of unknown size is passed over and takes none. The text
// starts one margin after the last picture when an image list is there.

#include <cstdint>
#include <optional>
#include <vector>

class PictureRowLayout {
public:
    // The margin the grid's cells keep on either side of their contents.
    static constexpr int kCellMargin = 3;

    struct Size {
        int width = 0;
        int height = 0;
    };
    struct Rect {
        int left = 0;
        int top = 0;
        int right = 0; // exclusive edges, as window rectangles have
        int bottom = 0;
    };
    // One picture: its size when the image list knows it, and its gap.
    struct Item {
        std::optional<Size> size;
        std::uint32_t spacing = 100;
    };
    struct Placement {
        bool drawn = false;
        int x = 0;
        int y = 0;
    };
    struct Result {
        std::vector<Placement> pictures;
        int textLeft = 0;
    };

    // The room a picture takes: width + margin x spacing / 100, truncated.
    static int Advance(int width, int margin, std::uint32_t spacing);

    // The cell's rectangle as the grid gives it.
    static Result Layout(const Rect& cell, int margin, const std::vector<Item>& items, bool hasImageList);

    // The size the cell asks for: the text's size, widened by every picture
    // of known size and at least as tall as the tallest, plus two margins.
    static Size Extent(Size text, int margin, const std::vector<Item>& items, bool hasImageList);
};
