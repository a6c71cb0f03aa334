#pragma once
// The tree control of the navigation tree: a tree of spaced rows under a
// hidden root whose items carry a 32-bit value, and whose children sort by
// a comparison the caller gives (the Russian order of the texts when none
// is given). The class is dynamic so that the control sorts through this
// class's comparison and not the base's.

#include <cstdint>
#include <functional>

#include "views/SpacedTreeCtrl.h"

class NavigationTreeCtrl : public SpacedTreeCtrl {
    wxDECLARE_DYNAMIC_CLASS(NavigationTreeCtrl);

public:
    using Compare = std::function<int(const wxTreeItemId&, const wxTreeItemId&)>;

    // An item's value.
    class Value : public wxTreeItemData {
    public:
        explicit Value(std::int64_t value) : value_(value) {}
        std::int64_t Get() const { return value_; }

    private:
        std::int64_t value_;
    };

    NavigationTreeCtrl() = default;
    NavigationTreeCtrl(wxWindow* parent, wxWindowID id);

    wxTreeItemId GetHiddenRoot() const { return root_; }
    std::int64_t GetValue(const wxTreeItemId& item) const;
    // Sorts the item's children by the comparison.
    void SortChildrenBy(const wxTreeItemId& item, const Compare& compare);

protected:
    int OnCompareItems(const wxTreeItemId& first, const wxTreeItemId& second) override;

private:
    wxTreeItemId root_;
    const Compare* compare_ = nullptr;
};
