#pragma once
// Which node of a freshly filled programme tree takes the place of the node
// selected before the fill: the old node and its ancestors are collected
// (deepest first, the roots of "Сейчас" and "Сегодня" left out, today's day
// and week added when coming from those two tabs) and looked up level by
// level in the new tree, by text or by value as the pair of tabs asks. The
// deepest node found along the way is taken; none when the top level
// already fails.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "views/logic/TreeWidget.h"

class TreeSelectionCarry {
public:
    struct Level {
        std::string text;
        std::int64_t data = 0;
        bool operator==(const Level&) const = default;
    };

    // The selected node's levels in the tree of tab `from`, deepest first,
    // with today's levels added for the target tab.
    static std::vector<Level> Collect(const TreeWidget& tree, int from, int to, std::time_t today);
    // The node of the new tree (of tab `to`) for the levels collected.
    static TreeNode Find(const TreeWidget& tree, int from, int to, const std::vector<Level>& levels);

    // The texts of a node and its ancestors, deepest first.
    static std::vector<std::string> PathTexts(const TreeWidget& tree, TreeNode node);
    // The node of a path of texts (deepest first) when the tree holds all
    // of it; none otherwise.
    static TreeNode FindPath(const TreeWidget& tree, const std::vector<std::string>& path);
};
