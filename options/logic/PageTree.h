#pragma once
// The tree of an options sheet built from its page captions: "Node::Page"
// puts the page under the node of that name, which may be nested further
// ("A::B::C"). A node is the page captioned with its name when there is one;
// otherwise an empty node is made where the first page under it comes. Top
// nodes and the children of a node keep the order of their first pages.

#include <string>
#include <string_view>
#include <vector>

class PageTree {
public:
    static constexpr std::string_view kSeparator = "::";

    struct Item {
        std::string label;
        // The item this one hangs under, -1 at the top.
        int parent = -1;
        // The page shown, -1 for a made node.
        int page = -1;
        bool operator==(const Item&) const = default;
    };

    explicit PageTree(const std::vector<std::string>& captions);

    // Depth first: every item comes after its parent and after all earlier
    // siblings with their children, so each can be appended in turn.
    const std::vector<Item>& GetItems() const { return items_; }
    // The item that shows the page.
    int ItemOfPage(int page) const;

private:
    std::vector<Item> items_;
};
