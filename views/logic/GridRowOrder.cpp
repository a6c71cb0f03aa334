/*
 * Decides which of two rows comes first. KeyOf copies a row's number and views its text, so a key
 * is usable only while that row's cell stays unchanged; operator() compares two keys, and Compare
 * holds the rule shared with CompareCells.
 */
#include "views/logic/GridRowOrder.h"

int GridRowOrder::Compare(std::uint32_t firstItem, std::string_view firstText, std::uint32_t secondItem,
                          std::string_view secondText)
{
    const bool firstKey = firstItem != 0;
    const bool secondKey = secondItem != 0;
    if (firstKey && secondKey)
        return firstItem < secondItem ? -1 : firstItem > secondItem ? 1 : 0;
    if (firstKey != secondKey)
        return firstKey ? 1 : -1;
    // Character traits compare chars as unsigned bytes.
    const int order = firstText.compare(secondText);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

int GridRowOrder::CompareCells(const GridCell& first, const GridCell& second)
{
    return Compare(first.itemData, first.text, second.itemData, second.text);
}

GridRowOrder::Key GridRowOrder::KeyOf(const GridRow& row, std::size_t index) const
{
    Key key;
    key.fillPosition = row.fillPosition;
    key.row = index;
    // For column 0 or a row with too few cells the key keeps number 0 and an empty text.
    if (column_ >= 1 && static_cast<std::size_t>(column_) <= row.cells.size()) {
        const GridCell& cell = row.cells[static_cast<std::size_t>(column_ - 1)];
        key.item = cell.itemData;
        key.text = cell.text;
    }
    return key;
}

bool GridRowOrder::operator()(const Key& first, const Key& second) const
{
    if (column_ >= 1) {
        const int order = Compare(first.item, first.text, second.item, second.text);
        // Only the column's verdict is reversed for descending; the tie-break below is not.
        if (order != 0)
            return ascending_ ? order < 0 : order > 0;
    }
    return first.fillPosition < second.fillPosition;
}
