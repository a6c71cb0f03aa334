// The order a grid column sorts in: sort keys as numbers, texts byte by
// byte, a cell without a key before one with a key, ties in the order the
// rows were added, and no cycles whatever the cells.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestText.h"
#include "views/logic/GridModel.h"
#include "views/logic/GridRowOrder.h"

namespace {

using kd::test::W;

struct Key {
    std::uint64_t item;
    const char* text;
};

GridModel ModelOf(const std::vector<Key>& keys)
{
    GridModel model;
    model.ResetColumns({{"A", 10, 1}});
    for (const Key& key : keys) {
        GridRow& row = model.AppendRow();
        row.cells[0].itemData = key.item;
        row.cells[0].text = W(key.text);
    }
    return model;
}

// The fill positions in the sorted order.
std::vector<std::size_t> SortedOrder(std::vector<Key> keys, int column, bool ascending)
{
    GridModel model = ModelOf(keys);
    model.SetSortColumn(column, ascending);
    model.Sort();
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < model.GetRowCount(); ++i)
        order.push_back(model.GetRow(i).fillPosition);
    return order;
}

TEST(GridRowOrderTest, ColumnsSortByKeyTextAndFillOrder)
{
    struct Case {
        const char* what;
        std::vector<Key> keys;
        int column;
        bool ascending;
        std::vector<std::size_t> order;
    };
    const Case cases[] = {
        // Start times carry their keys; the " ND" of a text does not count.
        {"times", {{300, "05:00"}, {100, "23:00 ND"}, {200, "01:00"}}, 1, true, {1, 2, 0}},
        {"times descending", {{300, ""}, {100, ""}, {200, ""}}, 1, false, {0, 2, 1}},
        // Titles have no key: byte order, upper case before lower, Cyrillic
        // after Latin, Ё (0xA8) before А (0xC0).
        {"titles", {{0, "Б"}, {0, "a"}, {0, "А"}, {0, "Ё"}, {0, "B"}}, 1, true, {4, 1, 3, 2, 0}},
        // Marks: unmarked rows first, in fill order, also when descending.
        {"marks", {{2, ""}, {0, ""}, {1, ""}, {0, ""}}, 1, true, {1, 3, 2, 0}},
        {"marks descending", {{2, ""}, {0, ""}, {1, ""}, {0, ""}}, 1, false, {0, 2, 1, 3}},
        // Unknown lengths (key 0, empty text) before known ones.
        {"lengths", {{3600, "01:00"}, {0, ""}, {1800, "00:30"}}, 1, true, {1, 2, 0}},
        // Equal keys keep the fill order in both directions.
        {"ties", {{5, "b"}, {5, "a"}, {5, "c"}}, 1, false, {0, 1, 2}},
        // The hidden column and no sort column keep the fill order.
        {"hidden column", {{3, "c"}, {1, "a"}, {2, "b"}}, 0, false, {0, 1, 2}},
        {"unsorted", {{3, "c"}, {1, "a"}, {2, "b"}}, GridModel::kNoSortColumn, true, {0, 1, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SortedOrder(c.keys, c.column, c.ascending), c.order) << c.what;
}

// A cell with a key, one without and a third with a key compared pairwise
// by key or text alone would go round in a circle (1 < 2 by key, 2 "a" <
// "m", "m" < "z"); the order must stay strict and transitive for every
// triple, or a sort may run off its range.
TEST(GridRowOrderTest, TheOrderIsStrictAndTransitive)
{
    const std::vector<Key> keys {{1, "z"}, {0, "m"}, {2, "a"}, {0, ""}, {0, "m"}, {7, "m"}, {7, ""}, {1, "a"}};
    const GridModel model = ModelOf(keys);
    for (const bool ascending : {true, false}) {
        const GridRowOrder less(1, ascending);
        std::vector<GridRowOrder::Key> rows;
        for (std::size_t i = 0; i < model.GetRowCount(); ++i)
            rows.push_back(less.KeyOf(model.GetRow(i), i));
        for (const auto& x : rows) {
            EXPECT_FALSE(less(x, x));
            for (const auto& y : rows) {
                EXPECT_FALSE(less(x, y) && less(y, x)) << x.row << " " << y.row;
                if (x.row != y.row) {
                    EXPECT_TRUE(less(x, y) || less(y, x)) << x.row << " " << y.row;
                }
                for (const auto& z : rows) {
                    if (less(x, y) && less(y, z)) {
                        EXPECT_TRUE(less(x, z)) << x.row << " " << y.row << " " << z.row;
                    }
                }
            }
        }
    }
}

} // namespace
