/*
 * Shows bookmarks as a two-level tree from which one can be opened or deleted. A bookmark node
 * carries a position in the bookmark list, which the handlers fetch through Selected. Deleting
 * works on the model and rebuilds the tree from it; the caller's list is rewritten in OnOK, when
 * the model is applied to it. Showing a bookmark stores a copy of it and then closes through the
 * same OnOK, so Run can return it with the result.
 */
#include "dialogs/CKdCatalogueBookmarksDialog.h"

#include <wx/sizer.h>

#include "core/ShowMessageBox.h"
#include "dialogs/DialogArt.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/DialogsXrc.h"
#include "platform/text/Cp1251.h"
#include "ui/WxText.h"
#include "views/NavigationTreeCtrl.h"

namespace {

// A node's value is the position of its bookmark; roots carry none.
using BookmarkData = NavigationTreeCtrl::Value;

} // namespace

CKdCatalogueBookmarksDialog::CKdCatalogueBookmarksDialog(HistoryItemList& bookmarks, CKdCatalogue* catalogue,
                                                         wxWindow* parent)
    : CKdDialog(parent, &LoadDialogsXrc, "dlg_283", dialog_texts::kBookmarksHelp),
      bookmarks_(bookmarks),
      model_(bookmarks, catalogue == nullptr ? BookmarkTree::FilmLabel() : BookmarkTree::CatalogueLabels(*catalogue)),
      images_(DialogArt::MakeList({10030, 10031, 10036, 10037, 10032, 10033, 10038, 10039}))
{
    wxTreeCtrl& tree = Control(kTree);
    tree.SetImageList(images_.get());
    // FillTree hangs its nodes below this nameless root and clears just its children, so the root
    // has to exist before the first fill.
    tree.AddRoot(wxEmptyString);
    FillTree();
    tree.Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { SetButtons(); });
    tree.Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent&) {
        if (Selected())
            OnShow();
    });
    Control(kShow).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnShow(); });
    Control(kDelete).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); });
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
}

CKdCatalogueBookmarksDialog::~CKdCatalogueBookmarksDialog()
{
    // The list goes before the control.
    Control(kTree).SetImageList(nullptr);
}

// The result names a bookmark to show only when one was opened; after a plain save, kept is true
// and show stays empty.
BookmarksResult CKdCatalogueBookmarksDialog::Run(HistoryItemList& bookmarks, CKdCatalogue* catalogue, wxWindow* parent)
{
    CKdCatalogueBookmarksDialog dialog(bookmarks, catalogue, parent);
    BookmarksResult result;
    result.kept = dialog.ShowModal() == wxID_OK;
    if (result.kept)
        result.show = dialog.GetChosen();
    return result;
}

void CKdCatalogueBookmarksDialog::FillTree()
{
    wxTreeCtrl& tree = Control(kTree);
    const wxTreeItemId hidden = tree.GetRootItem();
    tree.DeleteChildren(hidden);
    wxTreeItemId first;
    for (const BookmarkTree::Root& root : model_.Roots()) {
        // An image and its selected form stand next to each other in the list, so a node with
        // image 2 shows image 3 while it is selected.
        const wxTreeItemId item = tree.AppendItem(hidden, ToWx(root.text), BookmarkTree::kRootImage,
                                                  BookmarkTree::kRootImage + 1);
        // The tree owns the data object and frees it together with its node, as DeleteChildren
        // does on the next fill.
        for (const BookmarkTree::Node& node : root.nodes)
            tree.AppendItem(item, ToWx(node.text), node.image, node.image + 1,
                            new BookmarkData(static_cast<std::int64_t>(node.bookmark)));
        tree.Expand(item);
        if (!first.IsOk())
            first = item;
    }
    // A root carries no bookmark, so after a fill, including the one that follows a deletion, both
    // buttons are disabled until a bookmark node is selected.
    if (first.IsOk())
        tree.SelectItem(first);
    // With no roots nothing gets selected and no selection event arrives, so the buttons are also
    // set directly.
    SetButtons();
}

std::optional<std::size_t> CKdCatalogueBookmarksDialog::Selected() const
{
    const wxTreeCtrl& tree = Control(kTree);
    const wxTreeItemId item = tree.GetSelection();
    const auto* data = item.IsOk() ? dynamic_cast<const BookmarkData*>(tree.GetItemData(item)) : nullptr;
    return data == nullptr ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(data->Get()));
}

void CKdCatalogueBookmarksDialog::SetButtons()
{
    const bool bookmark = Selected().has_value();
    Control(kShow).Enable(bookmark);
    Control(kDelete).Enable(bookmark);
}

void CKdCatalogueBookmarksDialog::OnShow()
{
    const std::optional<std::size_t> bookmark = Selected();
    if (!bookmark || *bookmark >= bookmarks_.size())
        return;
    // Copied before the list is reordered.
    chosen_ = *bookmarks_[*bookmark];
    OnOK();
}

void CKdCatalogueBookmarksDialog::OnDelete()
{
    const std::optional<std::size_t> bookmark = Selected();
    if (!bookmark)
        return;
    if (ShowMessageBox(kd::Utf8ToCp1251(dialog_texts::kConfirmDeleteBookmark), kMbIconQuestion | kMbYesNo) != kIdYes)
        return;
    model_.Delete(*bookmark);
    FillTree();
}

void CKdCatalogueBookmarksDialog::OnOK()
{
    // Positions held by the tree's nodes may no longer fit the list after this, so nothing may
    // look up a bookmark by them afterwards.
    model_.Apply(bookmarks_);
    EndDialog(wxID_OK);
}

XrcLayout CKdCatalogueBookmarksDialog::LayoutLookups()
{
    return {&LoadDialogsXrc, "dlg_283", "wxDialog", {kTree, kShow, kDelete}};
}
