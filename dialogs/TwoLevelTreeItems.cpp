/*
 * Shows a two-level model in a tree control and translates between tree items and model positions.
 * The items carry no data of their own: a position is found by counting siblings, so Selected and
 * ItemAt agree with the model only while the tree has the order Fill gave it. After the model
 * changes, the tree must be filled again.
 */
#include "dialogs/TwoLevelTreeItems.h"

#include <cstddef>

#include "ui/WxText.h"

namespace {

// Picture 4 gives 5 for the selected state; -1 must stay -1, as adding one would name picture 0.
int SelectedImage(int image) { return image < 0 ? -1 : image + 1; }

} // namespace

void TwoLevelTreeItems::Fill(wxTreeCtrl& tree, const TwoLevelTree& model, const LeafImage& leafImage, int groupImage)
{
    tree.DeleteAllItems();
    const wxTreeItemId root = tree.AddRoot(wxEmptyString);
    for (const TwoLevelTree::Group& group : model.Groups()) {
        const wxTreeItemId node = tree.AppendItem(root, ToWx(group.text), groupImage, SelectedImage(groupImage));
        for (const TwoLevelTree::Leaf& leaf : group.leaves) {
            const int image = leafImage ? leafImage(leaf) : -1;
            tree.AppendItem(node, ToWx(leaf.text), image, SelectedImage(image));
        }
    }
}

std::optional<TwoLevelTree::Position> TwoLevelTreeItems::Selected(const wxTreeCtrl& tree)
{
    const wxTreeItemId item = tree.GetSelection();
    if (!item.IsOk())
        return std::nullopt;
    const wxTreeItemId parent = tree.GetItemParent(item);
    // A group's parent is the root and the root has none, so only leaves get past here.
    if (!parent.IsOk() || parent == tree.GetRootItem())
        return std::nullopt;
    const auto indexIn = [&tree](const wxTreeItemId& of, const wxTreeItemId& wanted) {
        wxTreeItemIdValue cookie;
        std::size_t index = 0;
        for (wxTreeItemId child = tree.GetFirstChild(of, cookie); child.IsOk();
             child = tree.GetNextChild(of, cookie), ++index)
            if (child == wanted)
                return index;
        return index;
    };
    // The second leaf of the first group gives {0, 1}.
    return TwoLevelTree::Position {indexIn(tree.GetRootItem(), parent), indexIn(parent, item)};
}

wxTreeItemId TwoLevelTreeItems::ItemAt(const wxTreeCtrl& tree, TwoLevelTree::Position position)
{
    wxTreeItemIdValue groups;
    wxTreeItemId group = tree.GetFirstChild(tree.GetRootItem(), groups);
    // Position {1, 2} steps over one group, then over two leaves; running out of siblings ends
    // with an invalid item.
    for (std::size_t g = 0; group.IsOk() && g < position.group; ++g)
        group = tree.GetNextChild(tree.GetRootItem(), groups);
    if (!group.IsOk())
        return {};
    wxTreeItemIdValue leaves;
    wxTreeItemId leaf = tree.GetFirstChild(group, leaves);
    for (std::size_t l = 0; leaf.IsOk() && l < position.leaf; ++l)
        leaf = tree.GetNextChild(group, leaves);
    return leaf;
}
