#pragma once
// What a user does in the filter editor that the script's own steps do not
// cover: bringing up a tab by its title and selecting an item of a list by
// its text, as clicks on them do. Texts are UTF-8.

#include <string>

#include <gtest/gtest.h>

#include <wx/notebook.h>
#include <wx/treectrl.h>

#include "dialogs/CKdFilterDialog.h"

namespace kd::test {

inline void ShowFilterTab(wxWindow& dialog, const std::string& title)
{
    wxNotebook& tabs = CKdFilterDialog::kTabs.In(dialog);
    for (std::size_t tab = 0; tab < tabs.GetPageCount(); ++tab) {
        if (tabs.GetPageText(tab).utf8_string() == title) {
            tabs.SetSelection(tab);
            return;
        }
    }
    ADD_FAILURE() << "no tab " << title;
}

// An item under the root of the tree of that layout name.
inline void SelectFilterItem(wxWindow& dialog, const char* tree, const std::string& text)
{
    wxTreeCtrl& control = XrcControl<wxTreeCtrl>(tree).In(dialog);
    wxTreeItemIdValue cookie;
    const wxTreeItemId root = control.GetFirstChild(control.GetRootItem(), cookie);
    for (wxTreeItemId item = root.IsOk() ? control.GetFirstChild(root, cookie) : wxTreeItemId(); item.IsOk();
         item = control.GetNextChild(root, cookie)) {
        if (control.GetItemText(item).utf8_string() == text) {
            control.SelectItem(item);
            return;
        }
    }
    ADD_FAILURE() << "no item " << text << " in " << tree;
}

} // namespace kd::test
