/*
 * Keeps groups and their leaves sorted by finding each insertion place with a linear scan, and
 * drops a group together with its last leaf. MoveTo is built from Remove on this tree and Insert
 * on the target. Positions are plain indexes, so an insertion or removal can make earlier ones
 * stale.
 */
#include "dialogs/logic/TwoLevelTree.h"

#include "platform/text/Cp1251.h"

namespace {

bool Before(const std::string& a, const std::string& b) { return kd::CompareAlphabetical(a, b) < 0; }

} // namespace

TwoLevelTree::Position TwoLevelTree::Insert(const std::string& group, Leaf leaf)
{
    std::size_t g = 0;
    while (g < groups_.size() && groups_[g].text != group)
        ++g;
    // Groups are matched by exact text but placed by alphabetical order, so a new group goes
    // before the first one that sorts after it.
    if (g == groups_.size()) {
        g = 0;
        while (g < groups_.size() && !Before(group, groups_[g].text))
            ++g;
        groups_.insert(groups_.begin() + static_cast<std::ptrdiff_t>(g), Group {group, {}});
    }
    std::vector<Leaf>& leaves = groups_[g].leaves;
    std::size_t l = 0;
    // Passing equal texts keeps insertion order: a new B among A, B, B goes to index 3.
    while (l < leaves.size() && !Before(leaf.text, leaves[l].text))
        ++l;
    leaves.insert(leaves.begin() + static_cast<std::ptrdiff_t>(l), std::move(leaf));
    return {g, l};
}

std::optional<TwoLevelTree::Leaf> TwoLevelTree::Remove(Position position)
{
    if (position.group >= groups_.size() || position.leaf >= groups_[position.group].leaves.size())
        return std::nullopt;
    std::vector<Leaf>& leaves = groups_[position.group].leaves;
    Leaf leaf = std::move(leaves[position.leaf]);
    leaves.erase(leaves.begin() + static_cast<std::ptrdiff_t>(position.leaf));
    // HasLeaf only tests for groups, so an empty one must not stay.
    if (leaves.empty())
        groups_.erase(groups_.begin() + static_cast<std::ptrdiff_t>(position.group));
    return leaf;
}

std::optional<TwoLevelTree::Position> TwoLevelTree::MoveTo(Position position, TwoLevelTree& target)
{
    if (position.group >= groups_.size())
        return std::nullopt;
    // A copy, because Remove may erase the group that holds this text.
    const std::string group = groups_[position.group].text;
    std::optional<Leaf> leaf = Remove(position);
    if (!leaf)
        return std::nullopt;
    return target.Insert(group, std::move(*leaf));
}

std::vector<TwoLevelTree::Leaf> TwoLevelTree::AllLeaves() const
{
    std::vector<Leaf> leaves;
    for (const Group& group : groups_)
        leaves.insert(leaves.end(), group.leaves.begin(), group.leaves.end());
    return leaves;
}
