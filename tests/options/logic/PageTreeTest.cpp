/*
 * Checks how PageTree turns page captions, with "::" between the levels, into a flat item list. An
 * item holds its text, the index of its parent or -1 at the top, and the index of its page or -1
 * for a node without one. Children follow their parent directly, so item and page indexes differ.
 */
#include "options/logic/PageTree.h"

#include <gtest/gtest.h>

namespace {

using Item = PageTree::Item;

TEST(PageTreeTest, APageCaptionedNodeAndNameStandsUnderThatNode)
{
    const PageTree tree({"Общие", "Общие::Базы", "Экран", "Общие::События", "Сеть"});
    const std::vector<Item> expected {
        {"Общие", -1, 0}, {"Базы", 0, 1}, {"События", 0, 3}, {"Экран", -1, 2}, {"Сеть", -1, 4},
    };
    EXPECT_EQ(tree.GetItems(), expected);
    EXPECT_EQ(tree.ItemOfPage(3), 2);
    EXPECT_EQ(tree.ItemOfPage(4), 4);
    EXPECT_EQ(tree.ItemOfPage(9), -1);
}

TEST(PageTreeTest, ANodeWithoutAPageIsMadeWhereItsFirstPageComesAndTakesALaterPageOfItsName)
{
    const PageTree tree({"Сеть::Прокси", "Вид", "Сеть::Расписание", "Сеть", "Вид::Цвета::Сетка"});
    const std::vector<Item> expected {
        {"Сеть", -1, 3}, {"Прокси", 0, 0}, {"Расписание", 0, 2}, {"Вид", -1, 1}, {"Цвета", 3, -1}, {"Сетка", 4, 4},
    };
    EXPECT_EQ(tree.GetItems(), expected);
}

TEST(PageTreeTest, TwoPagesWithOneCaptionGetAnItemEach)
{
    const PageTree tree({"Звуки", "Звуки"});
    const std::vector<Item> expected {{"Звуки", -1, 0}, {"Звуки", -1, 1}};
    EXPECT_EQ(tree.GetItems(), expected);
}

} // namespace
