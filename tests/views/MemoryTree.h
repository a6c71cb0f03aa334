/*
 * Keeps a tree of owned nodes under a hidden top node and hands out their addresses as TreeNode
 * handles. Calls that take a parent read a handle that is not OK as the top level, while calls on
 * a single node then do nothing or return an empty value. Changes of the selection end in one
 * notification, sent after the selected node has been updated, so a handler that asks for the
 * selection gets the new state. The public counters and tab fields record calls for tests to
 * check.
 */
#pragma once
// The navigation tree's window in memory: nodes with their texts, pictures
// and values, the selection, the expanded nodes and the tabs. Like the tree
// controls it stands for, it reports every change of the selection to its
// handler, also when deleting the nodes takes the selection away.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "views/logic/TreeWidget.h"

namespace views_test {

class MemoryTree : public TreeWidget {
public:
    // Each node is held by its own pointer, so its address, and with it every handle to it,
    // survives insertions and sorting among its siblings. Deleting a node ends the handles to it
    // and to everything below it.
    struct Node {
        std::string text;
        int image = -1;
        int selectedImage = -1;
        std::int64_t data = 0;
        bool expanded = false;
        // Null for a node of the top level; the hidden top node is not named here, so walks up the
        // tree stop before it.
        Node* parent = nullptr;
        std::vector<std::unique_ptr<Node>> children;
    };

    // Called after every change of the selection.
    std::function<void()> onSelectionChanged;

    // Counts up when redrawing is turned off and down when it is turned on, so balanced calls
    // bring it back to 0.
    void SetRedraw(bool on) override { redrawOffDepth += on ? -1 : 1; }
    void DeleteAll() override
    {
        // The handler runs while the old nodes still exist but none is selected. Without a
        // selection there is no change, and nothing is reported.
        const bool hadSelection = selected_ != nullptr;
        selected_ = nullptr;
        if (hadSelection)
            Notify();
        top_.children.clear();
    }
    void Delete(TreeNode node) override
    {
        if (!node.IsOk())
            return;
        Node* gone = At(node);
        bool selectionGoes = false;
        // Walks from the selection up to the top, since deleting an ancestor takes the selection
        // with it. This has to come before the erase, which frees the nodes whose parent links are
        // read.
        for (const Node* at = selected_; at != nullptr; at = at->parent)
            selectionGoes = selectionGoes || at == gone;
        Node& owner = gone->parent != nullptr ? *gone->parent : top_;
        std::erase_if(owner.children, [gone](const std::unique_ptr<Node>& child) { return child.get() == gone; });
        // Here the handler sees the tree with the node already gone, unlike in DeleteAll.
        if (selectionGoes) {
            selected_ = nullptr;
            Notify();
        }
    }
    void ClearSelection() override
    {
        if (selected_ == nullptr)
            return;
        selected_ = nullptr;
        Notify();
    }
    TreeNode Insert(TreeNode parent, std::size_t index, const std::string& text, int image, int selectedImage,
                    std::int64_t data) override
    {
        Node& owner = parent.IsOk() ? *At(parent) : top_;
        auto node = std::make_unique<Node>();
        node->text = text;
        node->image = image;
        node->selectedImage = selectedImage;
        node->data = data;
        // Stays null at the top level, so GetParent returns no node there and does not expose the
        // hidden one.
        node->parent = parent.IsOk() ? &owner : nullptr;
        // Taken before the move below, which leaves the local pointer empty.
        Node* made = node.get();
        // An index at or past the end appends: with two children, 1 goes between them and 5 goes
        // last.
        const auto place = index >= owner.children.size() ? owner.children.end()
                                                          : owner.children.begin() + static_cast<std::ptrdiff_t>(index);
        owner.children.insert(place, std::move(node));
        return TreeNode(made);
    }
    TreeNode GetParent(TreeNode node) const override
    {
        return node.IsOk() && At(node)->parent != nullptr ? TreeNode(At(node)->parent) : TreeNode();
    }
    TreeNode GetFirstChild(TreeNode parent) const override
    {
        const Node& owner = parent.IsOk() ? *At(parent) : top_;
        return owner.children.empty() ? TreeNode() : TreeNode(owner.children.front().get());
    }
    TreeNode GetLastChild(TreeNode parent) const override
    {
        const Node& owner = parent.IsOk() ? *At(parent) : top_;
        return owner.children.empty() ? TreeNode() : TreeNode(owner.children.back().get());
    }
    TreeNode GetNextSibling(TreeNode node) const override { return Sibling(node, 1); }
    TreeNode GetPreviousSibling(TreeNode node) const override { return Sibling(node, -1); }
    std::string GetText(TreeNode node) const override { return node.IsOk() ? At(node)->text : std::string(); }
    // 0 is also a value a real node can hold, so it does not prove that the handle was empty.
    std::int64_t GetData(TreeNode node) const override { return node.IsOk() ? At(node)->data : 0; }
    TreeNode GetSelection() const override { return selected_ == nullptr ? TreeNode() : TreeNode(selected_); }
    void Select(TreeNode node) override
    {
        // Selecting the current node again is no change: it is neither counted nor reported.
        if (!node.IsOk() || At(node) == selected_)
            return;
        selected_ = At(node);
        // Counts selections made through this method; clearing and deleting leave it alone.
        ++selections;
        Notify();
    }
    void Expand(TreeNode node) override
    {
        if (node.IsOk())
            At(node)->expanded = true;
    }
    void SortChildren(TreeNode parent, const Compare& compare) override
    {
        Node& owner = parent.IsOk() ? *At(parent) : top_;
        // Sorts the direct children only. A negative result puts the first node ahead, and nodes
        // that compare equal keep their order.
        std::stable_sort(owner.children.begin(), owner.children.end(),
                         [&compare](const std::unique_ptr<Node>& a, const std::unique_ptr<Node>& b) {
                             return compare(TreeNode(a.get()), TreeNode(b.get())) < 0;
                         });
    }
    void FocusTree() override { focus = "tree"; }
    void RebuildImageList() override { ++imageListBuilds; }

    void SetTabs(const std::vector<std::string>& titles) override
    {
        tabs = titles;
        // New titles leave no tab selected until SelectTab is called.
        tab = -1;
    }
    void SelectTab(int index) override { tab = index; }
    int GetSelectedTab() const override { return tab; }
    void FocusTabs() override { focus = "tabs"; }

    // The handle's id is the node's address, with no check that the node still exists.
    static Node* At(TreeNode node) { return static_cast<Node*>(node.GetId()); }

    // The texts of the tree, one line per node, indented two blanks per level.
    std::string Dump() const
    {
        std::string out;
        DumpChildren(top_, 0, out);
        return out;
    }

    int redrawOffDepth = 0;
    int selections = 0;
    int imageListBuilds = 0;
    std::string focus;
    std::vector<std::string> tabs;
    int tab = -1;

private:
    void Notify()
    {
        // Calling an empty std::function would throw, so a tree without a handler stays silent.
        if (onSelectionChanged)
            onSelectionChanged();
    }
    TreeNode Sibling(TreeNode node, int step) const
    {
        if (!node.IsOk())
            return TreeNode();
        const Node* self = At(node);
        const Node& owner = self->parent != nullptr ? *self->parent : top_;
        const auto at = std::find_if(owner.children.begin(), owner.children.end(),
                                     [self](const std::unique_ptr<Node>& child) { return child.get() == self; });
        // Signed, because a step back from the first child gives -1; a step on from the last of
        // three gives 3. Both ends return no node and do not wrap.
        const std::ptrdiff_t index = (at - owner.children.begin()) + step;
        if (index < 0 || index >= static_cast<std::ptrdiff_t>(owner.children.size()))
            return TreeNode();
        return TreeNode(owner.children[static_cast<std::size_t>(index)].get());
    }
    static void DumpChildren(const Node& owner, int depth, std::string& out)
    {
        // Writes a node before its children, whether or not it is expanded; a node two levels down
        // gets four blanks.
        for (const auto& child : owner.children) {
            out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + child->text + "\n";
            DumpChildren(*child, depth + 1, out);
        }
    }

    Node top_;
    Node* selected_ = nullptr;
};

} // namespace views_test
