#pragma once
// The channel trees of the subscription dialog: a tree whose top-level
// items are group nodes and whose channel items are sorted by a rule the
// dialog gives. With dragging allowed a channel item (never a node) can be
// dragged onto another item; the dialog is told the dragged item and the
// target and moves the channel itself.

#include <functional>

#include <wx/treectrl.h>

class CKdChannelsTreeCtrl : public wxTreeCtrl {
public:
    using Compare = std::function<int(const wxTreeItemId& first, const wxTreeItemId& second)>;
    using Drop = std::function<void(const wxTreeItemId& dragged, const wxTreeItemId& target)>;

    // For the layout's subclass; the layout creates the window.
    CKdChannelsTreeCtrl();

    // SortChildren orders by this rule; by the item texts without it.
    void SetCompare(Compare compare) { compare_ = std::move(compare); }
    // Allows dragging channel items; a drop onto another item is handed on.
    void SetDrop(Drop drop);

    bool IsNode(const wxTreeItemId& item) const { return item.IsOk() && GetItemParent(item) == GetRootItem(); }

protected:
    int OnCompareItems(const wxTreeItemId& first, const wxTreeItemId& second) override;

private:
    void OnBeginDrag(wxTreeEvent& event);
    void OnEndDrag(wxTreeEvent& event);

    Compare compare_;
    Drop drop_;
    bool dragging_ = false;
    wxTreeItemId dragged_;

    wxDECLARE_DYNAMIC_CLASS(CKdChannelsTreeCtrl);
};
