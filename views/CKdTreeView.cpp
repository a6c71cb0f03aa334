/*
 * Puts the navigation logic's state on real controls and carries user actions back to it. The
 * logic calls the TreeWidget methods to fill and select; tree, tab and search events go the other
 * way, and the search line is then brought into step with the tab the logic reports. Between the
 * two, a place in the tree is a TreeNode, and an empty TreeNode stands for the control's hidden
 * root. Attach must come before channel logos can appear, since they are read from the host's
 * kernel.
 */
#include "views/CKdTreeView.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "core/CKdKernel.h"
#include "ui/TabStrip.h"
#include "ui/WxText.h"
#include "views/GridImageLists.h"
#include "views/NavigationTreeCtrl.h"
#include "views/TreeArt.h"
#include "views/logic/GridHost.h"
#include "views/logic/ProgrammeTreeTabs.h"
#include "views/logic/TreeImageLayout.h"

// The logic receives this object before the controls below exist, so its constructor must not call
// back into the widget methods.
CKdTreeView::CKdTreeView(wxWindow* parent, kd::SettingsStore& settings)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE),
      logic_(*this, settings)
{
    searchEdit_ = new wxTextCtrl(this, kSearchEditId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxTE_PROCESS_ENTER);
    findButton_ = new wxButton(this, kFindButtonId, wxString::FromUTF8("Найти"));
    tree_ = new NavigationTreeCtrl(this, kTreeId);
    tabs_ = new TabStrip(this, kTabsId, TabStrip::Side::Bottom);
    // The programme tabs from the start, so that the pane is made wide enough for them.
    SetTabs(ProgrammeTreeTabs::Titles());
    // There is no host yet, so this first list holds the tree's own pictures without logos; a
    // rebuild after Attach adds them.
    RebuildImageList();

    // The edit as high as the button, 5 pixels left of it; the tree 5
    // pixels below the line.
    searchLine_ = new wxBoxSizer(wxHORIZONTAL);
    searchLine_->Add(searchEdit_, 1, wxEXPAND | wxRIGHT, 5);
    searchLine_->Add(findButton_, 0, wxEXPAND);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(searchLine_, 0, wxEXPAND | wxTOP | wxBOTTOM, 3);
    sizer->Add(tree_, 1, wxEXPAND);
    sizer->Add(tabs_, 0, wxEXPAND);
    SetSizer(sizer);
    sizer->Show(searchLine_, false);

    // Enter moves the focus to the button first. A successful search leaves it there, while a
    // failed one lets OnFind return it to the edit.
    searchEdit_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
        findButton_->SetFocus();
        OnFind();
    });
    findButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFind(); });

    // Bound last, so that events raised while the controls are being filled above do not reach the
    // handlers.
    tree_->Bind(wxEVT_TREE_SEL_CHANGED, &CKdTreeView::OnSelectionChanged, this);
    tabs_->Bind(EVT_TAB_STRIP_CHANGED, &CKdTreeView::OnTabChanged, this);
    tree_->Bind(wxEVT_TREE_ITEM_EXPANDING, &CKdTreeView::OnItemExpanding, this);
}

// Members such as logic_ and images_ are destroyed before the base class deletes the child
// controls. The tree must therefore lose its handlers and its image list here, while both ends
// still exist.
CKdTreeView::~CKdTreeView()
{
    logic_.SaveTreeMode();
    // Deleting the items must not reach the logic any more.
    tree_->Unbind(wxEVT_TREE_SEL_CHANGED, &CKdTreeView::OnSelectionChanged, this);
    tree_->Unbind(wxEVT_TREE_ITEM_EXPANDING, &CKdTreeView::OnItemExpanding, this);
    // The list goes before the control.
    tree_->SetImageList(nullptr);
}

void CKdTreeView::Attach(GridHost* host, TreeGrid* grid, DatesBar* bar)
{
    // Set before the logic is attached, so that an image list rebuilt during that call already
    // finds the kernel.
    host_ = host;
    logic_.Attach(host, grid, bar);
}

wxTreeItemId CKdTreeView::ItemOf(TreeNode node) const
{
    // This mapping lets an empty parent mean the top level: Insert then adds a top item and
    // GetFirstChild finds the first one.
    return node.IsOk() ? wxTreeItemId(node.GetId()) : tree_->GetHiddenRoot();
}

TreeNode CKdTreeView::NodeOf(const wxTreeItemId& item) const
{
    return item.IsOk() && item != tree_->GetHiddenRoot() ? TreeNode(item.GetID()) : TreeNode();
}

void CKdTreeView::SwitchMode(std::optional<int> bookmarkTab)
{
    // The logic goes first, because the search line is set from the tab and the search text it
    // ends up with.
    logic_.SwitchMode(bookmarkTab);
    UpdateSearchLine(true);
}

void CKdTreeView::SwitchMode(const CatalogueTree::Request& request)
{
    logic_.SwitchMode(request);
    UpdateSearchLine(true);
}

void CKdTreeView::OnFind()
{
    // On failure the typed text stays as it is, and the edit takes the focus if it can be seen.
    if (!logic_.FindInEncyclopedia(FromWx(searchEdit_->GetValue()))) {
        if (searchEdit_->IsShownOnScreen())
            searchEdit_->SetFocus();
        return;
    }
    UpdateSearchLine(true);
}

void CKdTreeView::UpdateSearchLine(bool withText)
{
    const bool shown = logic_.IsOnSearchTab();
    // ChangeValue, unlike SetValue, sends no text event. Without withText, whatever the user has
    // typed is kept.
    if (withText)
        searchEdit_->ChangeValue(ToWx(logic_.GetCatalogueSearchText()));
    // The layout is redone just when the visibility changes.
    if (GetSizer()->IsShown(searchLine_) != shown) {
        GetSizer()->Show(searchLine_, shown);
        Layout();
    }
}

// ---- TreeWidget ----

void CKdTreeView::SetRedraw(bool on)
{
    if (!on) {
        // Calls nest: off, off, on, on takes the counter through 1, 2, 1, 0, freezing at the first
        // call and thawing at the last.
        if (redrawOff_++ == 0)
            tree_->Freeze();
        return;
    }
    // An "on" without a matching "off" is ignored, so the counter never goes below zero and Thaw
    // stays paired with Freeze.
    if (redrawOff_ == 0 || --redrawOff_ > 0)
        return;
    tree_->Thaw();
    tree_->Refresh();
}

// The hidden root itself must survive, as ItemOf hands it out for empty nodes.
void CKdTreeView::DeleteAll() { tree_->DeleteChildren(tree_->GetHiddenRoot()); }

void CKdTreeView::Delete(TreeNode node)
{
    // Without this test an empty node would map to the hidden root and delete it.
    if (node.IsOk())
        tree_->Delete(ItemOf(node));
}

TreeNode CKdTreeView::Insert(TreeNode parent, std::size_t index, const std::string& text, int image,
                             int selectedImage, std::int64_t data)
{
    const wxTreeItemId owner = ItemOf(parent);
    // The control takes ownership of the value and deletes it with the item.
    auto* value = new NavigationTreeCtrl::Value(data);
    // Only direct children are counted. With three of them, index 1 inserts before the second,
    // while 3 or more appends, so an index past the end is harmless.
    const wxTreeItemId item = index == kAtEnd || index >= tree_->GetChildrenCount(owner, false)
                                  ? tree_->AppendItem(owner, ToWx(text), image, selectedImage, value)
                                  : tree_->InsertItem(owner, index, ToWx(text), image, selectedImage, value);
    return NodeOf(item);
}

TreeNode CKdTreeView::GetParent(TreeNode node) const
{
    return node.IsOk() ? NodeOf(tree_->GetItemParent(ItemOf(node))) : TreeNode();
}

TreeNode CKdTreeView::GetFirstChild(TreeNode parent) const
{
    wxTreeItemIdValue cookie;
    // The cookie is dropped, since callers go on with GetNextSibling.
    return NodeOf(tree_->GetFirstChild(ItemOf(parent), cookie));
}

TreeNode CKdTreeView::GetLastChild(TreeNode parent) const { return NodeOf(tree_->GetLastChild(ItemOf(parent))); }

TreeNode CKdTreeView::GetNextSibling(TreeNode node) const
{
    return node.IsOk() ? NodeOf(tree_->GetNextSibling(ItemOf(node))) : TreeNode();
}

TreeNode CKdTreeView::GetPreviousSibling(TreeNode node) const
{
    return node.IsOk() ? NodeOf(tree_->GetPrevSibling(ItemOf(node))) : TreeNode();
}

std::string CKdTreeView::GetText(TreeNode node) const
{
    return node.IsOk() ? FromWx(tree_->GetItemText(ItemOf(node))) : std::string();
}

std::int64_t CKdTreeView::GetData(TreeNode node) const { return node.IsOk() ? tree_->GetValue(ItemOf(node)) : 0; }

// A selected hidden root comes back as an empty node, that is, as no selection.
TreeNode CKdTreeView::GetSelection() const { return NodeOf(tree_->GetSelection()); }

void CKdTreeView::Select(TreeNode node)
{
    if (!node.IsOk())
        return;
    // Selecting from code raises the same change event as a click, so the logic may be called back
    // before this returns.
    tree_->SelectItem(ItemOf(node));
    tree_->EnsureVisible(ItemOf(node));
}

void CKdTreeView::ClearSelection() { tree_->UnselectAll(); }

void CKdTreeView::Expand(TreeNode node)
{
    if (node.IsOk())
        tree_->Expand(ItemOf(node));
}

void CKdTreeView::SortChildren(TreeNode parent, const Compare& compare)
{
    // The lambda borrows compare by reference and is valid just for the duration of this call.
    tree_->SortChildrenBy(ItemOf(parent), [this, &compare](const wxTreeItemId& a, const wxTreeItemId& b) {
        return compare(NodeOf(a), NodeOf(b));
    });
}

void CKdTreeView::FocusTree()
{
    if (IsShownOnScreen())
        tree_->SetFocus();
}

void CKdTreeView::RebuildImageList()
{
    const CKdKernel* kernel = host_ == nullptr ? nullptr : host_->GetKernel();
    const std::size_t channels = kernel == nullptr ? 0 : kernel->GetChannels().size();
    auto images = std::make_unique<wxImageList>(TreeImageLayout::kWidth, TreeImageLayout::kHeight, true,
                                                TreeImageLayout::kFirstLogo + static_cast<int>(channels));
    // The order of adding fixes the indexes: own pictures from 0, then channel i at kFirstLogo +
    // i. White is the mask colour, so pure white pixels become transparent.
    for (int entry = 0; entry < TreeImageLayout::kFirstLogo; ++entry)
        images->Add(TreeArt::Picture(entry), *wxWHITE);
    for (std::size_t i = 0; i < channels; ++i)
        images->Add(GridImageLists::ChannelLogo(*kernel, i), *wxWHITE);
    // The control does not own the list. It must point to the new one before the assignment below
    // frees the old one.
    tree_->SetImageList(images.get());
    images_ = std::move(images);
}

void CKdTreeView::SetTabs(const std::vector<std::string>& titles)
{
    tabs_->DeleteAllTabs();
    for (const std::string& title : titles)
        tabs_->AppendTab(ToWx(title));
    Layout();
}

void CKdTreeView::SelectTab(int index) { tabs_->SetSelection(index); }

int CKdTreeView::GetSelectedTab() const { return tabs_->GetSelection(); }

void CKdTreeView::FocusTabs()
{
    if (IsShownOnScreen())
        tabs_->SetFocus();
}

// ---- events ----

void CKdTreeView::OnSelectionChanged(wxTreeEvent& event)
{
    // The control selects its hidden root by itself when it finds nothing
    // selected; that is no node.
    if (NodeOf(event.GetItem()).IsOk())
        logic_.OnTreeSelChanged();
    event.Skip();
}

void CKdTreeView::OnTabChanged(wxCommandEvent& event)
{
    // The order matters: the logic switches the tab's tree, then the search line is shown or
    // hidden, and only then can the test below see an empty tree and a visible edit.
    logic_.OnTabChanged(event.GetInt());
    UpdateSearchLine(false);
    // An empty search tab leaves the typing to the edit.
    if (logic_.IsOnSearchTab() && !GetFirstChild(TreeNode()).IsOk() && searchEdit_->IsShownOnScreen())
        searchEdit_->SetFocus();
}

void CKdTreeView::OnItemExpanding(wxTreeEvent& event)
{
    // The expansion goes on whatever the logic does with the node.
    if (const TreeNode node = NodeOf(event.GetItem()); node.IsOk())
        logic_.OnItemExpanding(node);
    event.Skip();
}
