/*
 * Builds the tree helpers on the virtual navigation calls alone, so they work alike for each
 * implementation of the window. The walks go up by GetParent or across by GetFirstChild and
 * GetNextSibling, and end at the first node that is not IsOk.
 */
#include "views/logic/TreeWidget.h"

#include "platform/text/RussianOrder.h"

int TreeWidget::GetDepth(TreeNode node) const
{
    int depth = 0;
    for (; node.IsOk(); node = GetParent(node))
        ++depth;
    return depth;
}

TreeNode TreeWidget::GetTopAncestor(TreeNode node) const
{
    // Looks one parent ahead to stop on the top-level node instead of stepping past it; none given
    // comes back as none.
    while (node.IsOk() && GetParent(node).IsOk())
        node = GetParent(node);
    return node;
}

std::vector<TreeNode> TreeWidget::GetChildren(TreeNode parent) const
{
    std::vector<TreeNode> children;
    for (TreeNode child = GetFirstChild(parent); child.IsOk(); child = GetNextSibling(child))
        children.push_back(child);
    return children;
}

TreeNode TreeWidget::FindChildByText(TreeNode parent, const std::string& text) const
{
    // Only direct children are compared, so a deeper node takes one call per level.
    for (TreeNode child = GetFirstChild(parent); child.IsOk(); child = GetNextSibling(child)) {
        if (GetText(child) == text)
            return child;
    }
    return TreeNode();
}

TreeNode TreeWidget::FindChildByData(TreeNode parent, std::int64_t data) const
{
    for (TreeNode child = GetFirstChild(parent); child.IsOk(); child = GetNextSibling(child)) {
        if (GetData(child) == data)
            return child;
    }
    return TreeNode();
}

void TreeWidget::SortChildrenByText(TreeNode parent)
{
    SortChildren(parent, [this](TreeNode a, TreeNode b) { return kd::CompareRussian(GetText(a), GetText(b)); });
}
