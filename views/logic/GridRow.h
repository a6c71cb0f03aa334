#pragma once
// One data row of a grid: the programme it shows (or, in the encyclopedia
// lists, the item number it carries), the colours of its state, the place it
// was added at, and one cell per grid column.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "views/logic/GridCell.h"
#include "views/logic/ProgrammeHandle.h"

struct GridRow {
    ProgrammeHandle programme;
    std::uint32_t itemData = 0;
    std::uint32_t textColour = GridCell::kDefaultColour;
    std::uint32_t backColour = GridCell::kDefaultColour;
    // Counts the rows added since the grid was last emptied; the order a
    // sort keeps among rows it finds equal.
    std::size_t fillPosition = 0;
    std::vector<GridCell> cells;
};
