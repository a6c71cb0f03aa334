#pragma once
// The order a grid column sorts its rows in. Two cells whose sort keys are
// both set compare as unsigned numbers, two without keys by their texts byte
// by byte (Windows-1251, case-sensitive); a cell without a key comes before
// one with a key, as its empty text would. Rows the column finds equal keep
// the order they were added in, whatever the direction, so the order is
// strict and total and sorting never depends on the sorting algorithm.
// Column 0 is the hidden column: it keeps the order rows were added in.
//
// Rows are sorted by their keys, taken out of the rows once per sort.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "views/logic/GridCell.h"
#include "views/logic/GridRow.h"

class GridRowOrder {
public:
    // What a row is sorted by; it refers to the row's text.
    struct Key {
        std::uint32_t item = 0;
        std::string_view text;
        std::size_t fillPosition = 0;
        std::size_t row = 0;
    };

    // column counts the grid's columns with the hidden one as 0.
    GridRowOrder(int column, bool ascending) : column_(column), ascending_(ascending) {}

    // Negative, 0 or positive.
    static int CompareCells(const GridCell& first, const GridCell& second);

    // The key of a row, the row's index in its list with it.
    Key KeyOf(const GridRow& row, std::size_t index) const;
    bool operator()(const Key& first, const Key& second) const;

private:
    static int Compare(std::uint32_t firstItem, std::string_view firstText, std::uint32_t secondItem,
                       std::string_view secondText);

    int column_;
    bool ascending_;
};
