#pragma once
// A tree with groups at the top and leaves under them, both in alphabetical
// order (a new one after those of equal text): the topics under their topic
// groups of the auto-selection settings and of the new-database wizard, or
// the categories under "Стандартные категории". A leaf carries a number of
// its own (a category id). A group lives only while it has a leaf. Texts are
// Windows-1251.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TwoLevelTree {
public:
    struct Leaf {
        std::string text;
        std::uint32_t data = 0;
        bool operator==(const Leaf&) const = default;
    };
    struct Group {
        std::string text;
        std::vector<Leaf> leaves;
    };
    struct Position {
        std::size_t group;
        std::size_t leaf;
        bool operator==(const Position&) const = default;
    };

    const std::vector<Group>& Groups() const { return groups_; }
    bool HasLeaf() const { return !groups_.empty(); }

    // The leaf goes under the group of that text, made in its sorted place
    // when there is none, in sorted position; where it went.
    Position Insert(const std::string& group, Leaf leaf);
    // Takes the leaf out, with its group when that is left empty; none for a
    // position that names no leaf.
    std::optional<Leaf> Remove(Position position);
    // Moves the leaf into the other tree, under a group of the same text;
    // where it went there.
    std::optional<Position> MoveTo(Position position, TwoLevelTree& target);

    // Every leaf, group by group in tree order.
    std::vector<Leaf> AllLeaves() const;

private:
    std::vector<Group> groups_;
};
