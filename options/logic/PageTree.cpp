#include "options/logic/PageTree.h"

#include <algorithm>
#include <memory>

namespace {

std::vector<std::string> PathOf(std::string_view caption)
{
    std::vector<std::string> path;
    for (;;) {
        const std::size_t separator = caption.find(PageTree::kSeparator);
        path.emplace_back(caption.substr(0, separator));
        if (separator == std::string_view::npos)
            return path;
        caption.remove_prefix(separator + PageTree::kSeparator.size());
    }
}

// The tree as nodes with children, before it is laid out depth first.
struct Node {
    std::string label;
    int page = -1;
    std::vector<std::unique_ptr<Node>> children;
};

// The child of that label, made when there is none. A page takes a child
// only while no other page has taken it, so two pages with one caption get
// an item each.
Node& ChildNamed(Node& parent, const std::string& label, bool forPage)
{
    for (const std::unique_ptr<Node>& child : parent.children)
        if (child->label == label && !(forPage && child->page >= 0))
            return *child;
    parent.children.push_back(std::make_unique<Node>(Node {label, -1, {}}));
    return *parent.children.back();
}

void LayOut(const Node& node, int parent, std::vector<PageTree::Item>& items)
{
    for (const std::unique_ptr<Node>& child : node.children) {
        items.push_back({child->label, parent, child->page});
        LayOut(*child, static_cast<int>(items.size()) - 1, items);
    }
}

} // namespace

PageTree::PageTree(const std::vector<std::string>& captions)
{
    Node root;
    for (std::size_t page = 0; page < captions.size(); ++page) {
        const std::vector<std::string> path = PathOf(captions[page]);
        Node* node = &root;
        for (std::size_t i = 0; i < path.size(); ++i)
            node = &ChildNamed(*node, path[i], i + 1 == path.size());
        node->page = static_cast<int>(page);
    }
    LayOut(root, -1, items_);
}

int PageTree::ItemOfPage(int page) const
{
    const auto item = std::find_if(items_.begin(), items_.end(), [page](const Item& i) { return i.page == page; });
    return item == items_.end() ? -1 : static_cast<int>(item - items_.begin());
}
