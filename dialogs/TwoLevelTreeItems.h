#pragma once
// A tree control showing a TwoLevelTree under a hidden root: the groups as
// the root's children, their leaves below them, in the model's order.

#include <functional>
#include <optional>

#include <wx/treectrl.h>

#include "dialogs/logic/TwoLevelTree.h"

class TwoLevelTreeItems {
public:
    // The picture of a leaf in the tree's image list, -1 none; a picture's
    // selected form is the entry after it.
    using LeafImage = std::function<int(const TwoLevelTree::Leaf&)>;

    // Fills the tree anew from the model; groups stay closed.
    static void Fill(wxTreeCtrl& tree, const TwoLevelTree& model, const LeafImage& leafImage = {},
                     int groupImage = -1);
    // The group and leaf of the selected item; none for the root, a group or
    // no selection.
    static std::optional<TwoLevelTree::Position> Selected(const wxTreeCtrl& tree);
    // The item of a leaf; an invalid one where the tree has none.
    static wxTreeItemId ItemAt(const wxTreeCtrl& tree, TwoLevelTree::Position position);
};
