// The bookmarks dialog's tree: the node each bookmark gets, the deletion of
// a bookmark's nodes and the order of the list kept, with bookmarks whose
// stored paths are too short for their views.

#include <gtest/gtest.h>

#include "dialogs/logic/BookmarkTree.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::U;
using kd::test::W;

std::unique_ptr<CKdHistoryItem> Mark(std::uint8_t view, std::int32_t treeMode, std::vector<std::string> items,
                                     std::vector<std::int32_t> values, std::int32_t movie = -1)
{
    for (std::string& item : items)
        item = W(item);
    return std::make_unique<CKdHistoryItem>(view, treeMode, "", items, values, 0, movie, -1);
}

// Films 0 to 9 exist; the label tells the position.
std::optional<std::string> Label(std::int32_t position)
{
    if (position < 0 || position > 9)
        return std::nullopt;
    return W("ФИЛЬМ ") + std::to_string(position);
}

// "root: node, node | root: node" in UTF-8.
std::string Shape(const BookmarkTree& tree)
{
    std::string shape;
    for (const BookmarkTree::Root& root : tree.Roots()) {
        if (!shape.empty())
            shape += " | ";
        shape += U(root.text) + ":";
        for (const BookmarkTree::Node& node : root.nodes)
            shape += " [" + U(node.text) + "]#" + std::to_string(node.bookmark);
    }
    return shape;
}

std::vector<std::int32_t> Movies(const HistoryItemList& list)
{
    std::vector<std::int32_t> movies;
    for (const auto& item : list)
        movies.push_back(item->GetMovie());
    return movies;
}

TEST(BookmarkTreeTest, EachViewGetsItsNodesUnderItsRootAndRepeatsShareOne)
{
    HistoryItemList list;
    list.push_back(Mark(1, 0, {"Тарковский", "А", "Режиссёры"}, {7, 0, 1}, 3));
    list.push_back(Mark(1, 2, {"Тарковский (другая роль)"}, {7}, 4)); // same person value: its film only
    list.push_back(Mark(4, 0, {"1994", "Канны"}, {1994, 1}));
    list.push_back(Mark(4, 1, {"Золотая пальмовая ветвь"}, {5}));
    list.push_back(Mark(4, 2, {"1999"}, {1999}));
    list.push_back(Mark(4, 9, {"a"}, {1}));
    list.push_back(Mark(4, 7, {}, {})); // shares the empty text of another tree mode
    list.push_back(Mark(2, 5, {"Найденные фильмы"}, {0}, -1)); // no film: no node
    BookmarkTree tree(list, Label);
    EXPECT_EQ(Shape(tree), "Энциклопедия персоналий: [Тарковский]#0"
                           " | Энциклопедия фестивалей: [Канны - 1994]#2 [Золотая пальмовая ветвь]#3"
                           " [Фестивали по годам - 1999]#4 []#5"
                           " | Энциклопедия фильмов: [ФИЛЬМ 3]#0 [ФИЛЬМ 4]#1");
}

TEST(BookmarkTreeTest, ShortPathsAndUnknownFilmsGetNoNodeAndAreKeptAfterTheOthers)
{
    HistoryItemList list;
    list.push_back(Mark(4, 0, {"1994"}, {1994})); // mode 0 needs the festival too
    list.push_back(Mark(1, 0, {}, {7}));           // no text for the person
    list.push_back(Mark(1, 0, {"Кто-то"}, {}));    // no value for the person
    list.push_back(Mark(2, 0, {"Фильмы по алфавиту"}, {0}, 5));
    list.push_back(Mark(3, 0, {}, {}, 12345)); // a film position outside the encyclopedia
    BookmarkTree tree(list, Label);
    EXPECT_EQ(Shape(tree), "Энциклопедия фильмов: [ФИЛЬМ 5]#3");

    tree.Apply(list);
    ASSERT_EQ(list.size(), 5u) << "a bookmark without a node is not deleted";
    EXPECT_EQ(Movies(list), (std::vector<std::int32_t> {5, -1, -1, -1, 12345}));
    EXPECT_EQ(list[1]->GetTreeItems().size(), 1u); // the festival one comes first of the unseen
}

TEST(BookmarkTreeTest, DeletingRemovesEveryNodeOfTheBookmarkAndEmptyRootsAndKeepOrdersByRoots)
{
    HistoryItemList list;
    list.push_back(Mark(2, 0, {}, {}, 1));
    list.push_back(Mark(4, 1, {"Номинация"}, {5}, 2));
    list.push_back(Mark(1, 0, {"Персона"}, {9}, 3));
    list.push_back(Mark(2, 0, {}, {}, 4));
    BookmarkTree tree(list, Label);

    tree.Delete(1); // its festival node and its film node go, and the festivals root with them
    EXPECT_EQ(Shape(tree), "Энциклопедия персоналий: [Персона]#2"
                           " | Энциклопедия фильмов: [ФИЛЬМ 1]#0 [ФИЛЬМ 3]#2 [ФИЛЬМ 4]#3");
    tree.Delete(42); // no such bookmark
    tree.Apply(list);
    EXPECT_EQ(Movies(list), (std::vector<std::int32_t> {3, 1, 4})) << "persons first, each where its first node is";

    BookmarkTree again(list, Label);
    for (std::size_t i = 0; i < 3; ++i)
        again.Delete(i);
    EXPECT_TRUE(again.IsEmpty());
    again.Apply(list);
    EXPECT_TRUE(list.empty());
}

} // namespace
