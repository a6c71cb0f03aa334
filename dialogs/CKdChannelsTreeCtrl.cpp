/*
 * Gives the tree two hooks that its owner supplies: a rule for ordering siblings and a callback
 * for a finished drag. OnBeginDrag remembers the item, and OnEndDrag hands it over with the
 * target.
 */
#include "dialogs/CKdChannelsTreeCtrl.h"

wxIMPLEMENT_DYNAMIC_CLASS(CKdChannelsTreeCtrl, wxTreeCtrl);

CKdChannelsTreeCtrl::CKdChannelsTreeCtrl() = default;

void CKdChannelsTreeCtrl::SetDrop(Drop drop)
{
    drop_ = std::move(drop);
    Bind(wxEVT_TREE_BEGIN_DRAG, &CKdChannelsTreeCtrl::OnBeginDrag, this);
    Bind(wxEVT_TREE_END_DRAG, &CKdChannelsTreeCtrl::OnEndDrag, this);
}

int CKdChannelsTreeCtrl::OnCompareItems(const wxTreeItemId& first, const wxTreeItemId& second)
{
    return compare_ ? compare_(first, second) : wxTreeCtrl::OnCompareItems(first, second);
}

void CKdChannelsTreeCtrl::OnBeginDrag(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    if (!item.IsOk() || IsNode(item))
        return;
    dragging_ = true;
    dragged_ = item;
    // wxWidgets treats a tree drag as refused unless the handler allows it, so the early return
    // above is what keeps nodes in place.
    event.Allow();
}

void CKdChannelsTreeCtrl::OnEndDrag(wxTreeEvent& event)
{
    if (!dragging_)
        return;
    // The drag state is cleared before the callback runs, so a callback that rebuilds the tree
    // leaves no stale item id here.
    dragging_ = false;
    const wxTreeItemId target = event.GetItem();
    const wxTreeItemId dragged = dragged_;
    dragged_ = wxTreeItemId();
    if (target.IsOk() && target != dragged && drop_)
        drop_(dragged, target);
}
