// Where a cell's pictures and text go: each picture moves the next by its
// width and its share of the margin, pictures that do not fit still take
// their room, pictures of unknown size take none; a text too long for its
// room starts at the left whatever its alignment; the header's sort
// triangle sits at the right end of the sorted column.

#include <vector>

#include <gtest/gtest.h>

#include "views/logic/CellTextFit.h"
#include "views/logic/GridCell.h"
#include "views/logic/PictureRowLayout.h"
#include "views/logic/SortTriangle.h"

namespace {

using Item = PictureRowLayout::Item;
using Size = PictureRowLayout::Size;

TEST(PictureRowLayoutTest, PicturesAndTextAreLaidOutLeftToRight)
{
    struct Case {
        const char* what;
        int right;
        std::vector<Item> items;
        std::vector<int> xs;
        std::vector<bool> drawn;
        int textLeft;
    };
    constexpr int kMargin = 3;
    const Case cases[] = {
        // Two pictures at full spacing: the second one its width + 3 on.
        {"full spacing", 200, {{Size {16, 16}, 100}, {Size {16, 16}, 100}}, {3, 22}, {true, true}, 44},
        // Festival pictures have no gap; half a margin truncates to 1.
        {"no and half spacing", 200, {{Size {16, 16}, 0}, {Size {10, 16}, 50}, {Size {8, 16}, 100}},
         {3, 19, 30}, {true, true, true}, 44},
        // Too narrow for the second: not drawn, but the text still moves.
        {"too narrow", 30, {{Size {16, 16}, 100}, {Size {16, 16}, 100}}, {3, 22}, {true, false}, 44},
        // A picture the list cannot describe is passed over.
        {"unknown size", 200, {{std::nullopt, 100}, {Size {16, 16}, 100}}, {3, 3}, {false, true}, 25},
        {"no pictures", 200, {}, {}, {}, 6},
    };
    for (const Case& c : cases) {
        const PictureRowLayout::Result result =
            PictureRowLayout::Layout({0, 0, c.right, 20}, kMargin, c.items, true);
        std::vector<int> xs;
        std::vector<bool> drawn;
        for (const auto& placement : result.pictures) {
            xs.push_back(placement.x);
            drawn.push_back(placement.drawn);
        }
        EXPECT_EQ(xs, c.xs) << c.what;
        EXPECT_EQ(drawn, c.drawn) << c.what;
        EXPECT_EQ(result.textLeft, c.textLeft) << c.what;
    }
    // Without any image list the text starts at the margin.
    EXPECT_EQ(PictureRowLayout::Layout({0, 0, 100, 20}, kMargin, {}, false).textLeft, 3);
}

TEST(PictureRowLayoutTest, TheExtentMakesRoomForPicturesAndMargins)
{
    const std::vector<Item> items {{Size {24, 16}, 100}, {std::nullopt, 100}, {Size {16, 20}, 0}};
    const Size extent = PictureRowLayout::Extent({50, 12}, 3, items, true);
    EXPECT_EQ(extent.width, 50 + 27 + 16 + 6);
    EXPECT_EQ(extent.height, 20 + 6);
    const Size plain = PictureRowLayout::Extent({50, 12}, 3, items, false);
    EXPECT_EQ(plain.width, 56);
    EXPECT_EQ(plain.height, 18);
}

TEST(PictureRowLayoutTest, ACellKeepsPicturesAndSpacingsTogether)
{
    using Pictures = std::vector<GridCell::Picture>;
    GridCell cell;
    for (std::uint32_t index : {11, 12, 13, 14, 15})
        cell.AddImage(index, index == 12 ? 0 : 100);
    cell.AddImage(70000, 100); // beyond any list: not kept
    EXPECT_EQ(cell.GetImageCount(), 5u);
    EXPECT_EQ(cell.GetImageAt(4), 15u);
    cell.RemoveImage(1);
    cell.RemoveImage(7);
    EXPECT_EQ(cell.GetPictures(), (Pictures {{11, 100}, {13, 100}, {14, 100}, {15, 100}}));
    const GridCell copy = cell;
    cell.RemoveAllImages();
    cell.AddImage(5, 0);
    EXPECT_EQ(cell.GetPictures(), (Pictures {{5, 0}}));
    EXPECT_EQ(copy.GetImageCount(), 4u);
    EXPECT_EQ(copy.GetPictureAt(3), (GridCell::Picture {15, 100}));
}

TEST(PictureRowLayoutTest, ATextTooLongForItsRoomStartsAtTheLeftAndIsCut)
{
    using Align = CellTextFit::Align;
    struct Case {
        Align wanted;
        int textWidth;
        int room;
        Align placed;
        bool cut;
    };
    const Case cases[] = {
        // The genre list of an encyclopedia row: centred while it fits.
        {Align::Centre, 80, 100, Align::Centre, false},
        {Align::Centre, 100, 100, Align::Centre, false},
        {Align::Centre, 101, 100, Align::Left, true},
        {Align::Right, 150, 100, Align::Left, true},
        {Align::Left, 150, 100, Align::Left, true},
        {Align::Right, 20, 100, Align::Right, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CellTextFit::Placement(c.wanted, c.textWidth, c.room), c.placed) << c.textWidth;
        EXPECT_EQ(CellTextFit::IsCut(c.textWidth, c.room), c.cut) << c.textWidth;
    }
}

TEST(PictureRowLayoutTest, TheSortTrianglePointsTheSortsWayAtTheRightEndOfTheCaption)
{
    using Point = SortTriangle::Point;
    constexpr int kMargin = 3;
    // A header of 100 x 24 less its margins; the font's "M" 14 high.
    const PictureRowLayout::Rect room {3, 0, 97, 24};
    const auto up = SortTriangle::Place(room, kMargin, 14, true);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->points[0], (Point {92, 7}));
    EXPECT_EQ(up->points[1], (Point {87, 17}));
    EXPECT_EQ(up->points[2], (Point {97, 17}));
    EXPECT_EQ(up->captionRight, 87);
    const auto down = SortTriangle::Place(room, kMargin, 14, false);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->points[0], (Point {92, 17}));
    EXPECT_EQ(down->points[1], (Point {87, 7}));

    // A low header caps the size at its height less 4.
    const auto low = SortTriangle::Place({3, 0, 97, 12}, kMargin, 14, true);
    ASSERT_TRUE(low);
    EXPECT_EQ(low->captionRight, 97 - 8);
    // No room: no triangle, the caption keeps its room.
    EXPECT_FALSE(SortTriangle::Place({3, 0, 1, 24}, kMargin, 14, true));
    EXPECT_FALSE(SortTriangle::Place({3, 0, 97, 24}, kMargin, 4, true));
}

} // namespace
