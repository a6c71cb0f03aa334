#pragma once
// The navigation tree's window as its logic drives it: a tree of nodes
// under a hidden root, each with a text, a normal and a selected picture
// and a 32-bit value, the one selected node, and the tab strip under the
// tree. The window implements it over wxTreeCtrl; tests use an in-memory
// tree. Selecting a node, from code or by the user, makes the window tell
// the logic (NavigationTree::OnTreeSelChanged), as the tree control does;
// selecting the node already selected tells nothing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

// A node of the tree; the default one stands for none (and, as a parent,
// for the hidden root).
class TreeNode {
public:
    TreeNode() = default;
    explicit TreeNode(void* id) : id_(id) {}
    void* GetId() const { return id_; }
    bool IsOk() const { return id_ != nullptr; }
    bool operator==(const TreeNode&) const = default;

private:
    void* id_ = nullptr;
};

class TreeWidget {
public:
    static constexpr std::size_t kAtEnd = std::numeric_limits<std::size_t>::max();
    // Negative when the first node goes before the second.
    using Compare = std::function<int(TreeNode, TreeNode)>;

    virtual ~TreeWidget() = default;

    // ---- the tree ----

    // Off while a fill runs: the tree is not drawn; on again shows it.
    virtual void SetRedraw(bool on) = 0;
    virtual void DeleteAll() = 0;
    // The node with its children; a selection among them goes.
    virtual void Delete(TreeNode node) = 0;
    // A new child of the parent (none: a top-level node) before its child
    // at the index, at the end for an index past them. Pictures are
    // indices of the tree's image list, -1 none; the text is Windows-1251.
    virtual TreeNode Insert(TreeNode parent, std::size_t index, const std::string& text, int image,
                            int selectedImage, std::int64_t data) = 0;
    TreeNode Append(TreeNode parent, const std::string& text, int image, int selectedImage, std::int64_t data)
    {
        return Insert(parent, kAtEnd, text, image, selectedImage, data);
    }

    // None for a top-level node.
    virtual TreeNode GetParent(TreeNode node) const = 0;
    // Of the top level for no parent; none when there are no children.
    virtual TreeNode GetFirstChild(TreeNode parent) const = 0;
    virtual TreeNode GetLastChild(TreeNode parent) const = 0;
    virtual TreeNode GetNextSibling(TreeNode node) const = 0;
    virtual TreeNode GetPreviousSibling(TreeNode node) const = 0;
    virtual std::string GetText(TreeNode node) const = 0;
    virtual std::int64_t GetData(TreeNode node) const = 0;

    // None when no node is selected.
    virtual TreeNode GetSelection() const = 0;
    virtual void Select(TreeNode node) = 0;
    virtual void ClearSelection() = 0;
    virtual void Expand(TreeNode node) = 0;
    // Orders the parent's children (none: the top level) by the comparison.
    virtual void SortChildren(TreeNode parent, const Compare& compare) = 0;
    virtual void FocusTree() = 0;
    // The image list anew from the kernel's channels.
    virtual void RebuildImageList() = 0;

    // ---- the tab strip ----

    virtual void SetTabs(const std::vector<std::string>& titles) = 0;
    // -1 selects none.
    virtual void SelectTab(int index) = 0;
    virtual int GetSelectedTab() const = 0;
    virtual void FocusTabs() = 0;

    // ---- helpers over the above ----

    bool IsEmpty() const { return !GetFirstChild(TreeNode()).IsOk(); }
    // 1 for a top-level node, 0 for none.
    int GetDepth(TreeNode node) const;
    TreeNode GetTopAncestor(TreeNode node) const;
    std::vector<TreeNode> GetChildren(TreeNode parent) const;
    // The first child whose text or value is the one given; none when no child has it.
    TreeNode FindChildByText(TreeNode parent, const std::string& text) const;
    TreeNode FindChildByData(TreeNode parent, std::int64_t data) const;
    // Orders the children by their texts in the Russian order of the texts
    // (platform/text/RussianOrder.h).
    void SortChildrenByText(TreeNode parent);
};
