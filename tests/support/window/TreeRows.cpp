/*
 * Measures tree rows through the bounding rectangle of the first visible item, for a given tree or
 * for a temporary plain one built to compare with.
 */
#include "tests/support/window/TreeRows.h"

#include <wx/treectrl.h>

namespace kd::test {

int RowHeight(const wxTreeCtrl& tree)
{
    const wxTreeItemId first = tree.GetFirstVisibleItem();
    wxRect rect;
    if (!first.IsOk() || !tree.GetBoundingRect(first, rect))
        return 0;
    return rect.height;
}

int ToolkitRowHeight(const wxTreeCtrl& like)
{
    auto* plain = new wxTreeCtrl(like.GetParent(), wxID_ANY, wxDefaultPosition, wxSize(200, 100), wxTR_HIDE_ROOT);
    plain->SetFont(like.GetFont());
    plain->SetImageList(like.GetImageList());
    const wxTreeItemId root = plain->AddRoot(wxString());
    // The root is hidden, so without this item there would be no row to measure.
    plain->AppendItem(root, "Row", 0, 0);
    plain->Update();
    const int height = RowHeight(*plain);
    // SetImageList takes no ownership, so the pictures outlive this tree.
    plain->SetImageList(nullptr);
    plain->Destroy();
    return height;
}

} // namespace kd::test
