/*
 * Sorts an item's children by a comparison lent for a single call. SortChildren calls back into
 * OnCompareItems, which has no room for an extra argument, so the comparison travels through a
 * member.
 */
#include "views/NavigationTreeCtrl.h"

#include "platform/text/RussianOrder.h"
#include "ui/WxText.h"

wxIMPLEMENT_DYNAMIC_CLASS(NavigationTreeCtrl, SpacedTreeCtrl);

NavigationTreeCtrl::NavigationTreeCtrl(wxWindow* parent, wxWindowID id)
    : SpacedTreeCtrl(parent, id, wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE | wxBORDER_THEME)
{
    root_ = AddRoot(wxString());
}

std::int64_t NavigationTreeCtrl::GetValue(const wxTreeItemId& item) const
{
    // Item data must be a Value, as the cast is unchecked; an item without data reads as 0.
    const auto* value = item.IsOk() ? static_cast<const Value*>(GetItemData(item)) : nullptr;
    return value == nullptr ? 0 : value->Get();
}

void NavigationTreeCtrl::SortChildrenBy(const wxTreeItemId& item, const Compare& compare)
{
    compare_ = &compare;
    SortChildren(item);
    compare_ = nullptr;
}

int NavigationTreeCtrl::OnCompareItems(const wxTreeItemId& first, const wxTreeItemId& second)
{
    if (compare_ != nullptr)
        return (*compare_)(first, second);
    return kd::CompareRussian(FromWx(GetItemText(first)), FromWx(GetItemText(second)));
}
