#pragma once
// The width a programme column needs to show its common values whole, its
// picture and the cell's margins included, as the grid's cells lay them
// out: the times of the day or week columns with their day marks, the
// length, the year, the titles of the subscribed channels, the kernel's
// categories or the genres. 0 for a column whose values have no common
// width (title, countries, directors) or whose pictures decide it (mark,
// load state, honours).

#include <cstdint>
#include <functional>
#include <string>

#include "views/logic/PictureRowLayout.h"
#include "views/logic/ProgrammeColumnLayout.h"

class CKdBase;
class CKdKernel;

class ProgrammeColumnContent {
public:
    // The width of a Windows-1251 text in the cells' font.
    using TextWidth = std::function<int(const std::string& text)>;
    // The cells' margin on either side, as the grid draws them.
    static constexpr int kMargin = PictureRowLayout::kCellMargin;

    static int Width(std::uint32_t id, const ProgrammeColumnLayout::Shape& shape, const TextWidth& textWidth,
                     const CKdBase* database, const CKdKernel* kernel);
};
