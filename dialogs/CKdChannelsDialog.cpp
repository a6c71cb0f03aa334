/*
 * Shows the channels in two trees, all of them by group and the subscribed ones in their own
 * order, and lets the user subscribe, configure, search and reorder. The handlers follow one path:
 * the selected item is turned into a channel index, model_ is changed, and the trees and buttons
 * are brought up to date from it. The tree of all channels is updated in place, whereas the
 * subscribed tree is rebuilt, which makes its old item ids invalid. A selection there must
 * therefore be restored by channel index. OnOK applies the model and records which channels became
 * subscribed.
 */
#include "dialogs/CKdChannelsDialog.h"

#include <stdexcept>
#include <utility>

#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

#include "core/CKdKernel.h"
#include "core/CKdLocale.h"
#include "core/ShowMessageBox.h"
#include "dialogs/CKdChannelDialog.h"
#include "dialogs/CKdInputDialog.h"
#include "dialogs/DialogArt.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/DialogsXrc.h"
#include "platform/text/Cp1251.h"
#include "ui/TabStrip.h"
#include "ui/WxText.h"

namespace {

constexpr int kNodeImage = 0;
constexpr int kOpenNodeImage = 1;
// The two node pictures come first in the image list, so a channel with kernel index 5 has picture
// 7.
constexpr int kFirstLogo = 2;

wxString Utf8(const char* text) { return wxString::FromUTF8(text); }

} // namespace

// What an item stands for: a node's zone id (0 for the alphabetical and the
// subscribed node) or a channel's id.
class CKdChannelsDialog::ItemData : public wxTreeItemData {
public:
    explicit ItemData(std::uint16_t data) : data_(data) {}
    std::uint16_t Get() const { return data_; }

private:
    std::uint16_t data_;
};

CKdChannelsDialog::CKdChannelsDialog(const CKdKernel& kernel, CKdBase& database, HtmlFolders folders,
                                     wxWindow* parent)
    : CKdDialog(parent, &LoadDialogsXrc, "dlg_132", dialog_texts::kChannelsHelp), kernel_(kernel),
      folders_(std::move(folders)), model_(kernel, database),
      images_(DialogArt::MakeList({157, 158}, &kernel, DialogArt::KernelChannels(kernel)))
{
    // The order of the tabs matters: index 0 stands for all channels and 1 for the subscribed ones
    // in SelectTab, CurrentTree and the button rules.
    tabs_ = new TabStrip(this, wxID_ANY, TabStrip::Side::Top);
    tabs_->AppendTab(Utf8(dialog_texts::kAllChannelsTab));
    tabs_->AppendTab(Utf8(dialog_texts::kSubscribedTab));
    // The strip is not created from the resource but put into the place reserved for it there. A
    // layout without that place is a programming error, hence the exception.
    if (!wxXmlResource::Get()->AttachUnknownControl(kTabs, tabs_, this))
        throw std::logic_error("the layout has no place for the tab strip");
    tabs_->Bind(EVT_TAB_STRIP_CHANGED, [this](wxCommandEvent& event) { SelectTab(event.GetInt()); });

    // Both trees are given this comparison, but it reads the texts from the tree of all channels.
    // That is the tree RefreshChannel sorts; the subscribed tree keeps the user's order and must
    // not be sorted with it.
    const auto alphabetical = [this](const wxTreeItemId& a, const wxTreeItemId& b) {
        const CKdChannelsTreeCtrl& tree = Control(kAllTree);
        return kd::CompareAlphabetical(FromWx(tree.GetItemText(a)), FromWx(tree.GetItemText(b)));
    };
    for (CKdChannelsTreeCtrl* tree : {&Control(kAllTree), &Control(kSubscribedTree)}) {
        tree->SetImageList(images_.get());
        tree->SetCompare(alphabetical);
        tree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { UpdateControls(); });
        tree->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this, tree](wxTreeEvent& event) { OnActivated(*tree, event.GetItem()); });
    }
    // Only the subscribed tree accepts a drop, since its order is the one the user can change.
    Control(kSubscribedTree).SetDrop([this](const wxTreeItemId& dragged, const wxTreeItemId& target) {
        OnDrop(dragged, target);
    });
    Control(kFind).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFind(); });
    Control(kFindNext).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFindNext(); });
    Control(kSubscribe).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSubscribe(); });
    Control(kUnsubscribe).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnUnsubscribe(); });
    Control(kConfigure).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnConfigure(); });
    Control(kUp).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMove(true); });
    Control(kDown).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMove(false); });

    // Both trees are filled before the first tab is selected, because SelectTab ends by setting
    // the buttons from the current tree.
    FillAllTree();
    FillSubscribedTree();
    SelectTab(0);
    GetSizer()->SetSizeHints(this);
    FindWindow(wxID_OK)->SetFocus();
    CentreOnParent();
}

CKdChannelsDialog::~CKdChannelsDialog()
{
    // The trees go with the dialog, after the image list would.
    Control(kAllTree).SetImageList(nullptr);
    Control(kSubscribedTree).SetImageList(nullptr);
}

int CKdChannelsDialog::GetTab() const { return tabs_->GetSelection(); }

void CKdChannelsDialog::SelectTab(int tab)
{
    // The trees take turns in the window, so the layout is computed again after one is hidden and
    // the other shown. The buttons follow because they depend on the tab as well as on the
    // selection.
    tabs_->SetSelection(tab);
    Control(kAllTree).Show(tab == 0);
    Control(kSubscribedTree).Show(tab == 1);
    Layout();
    UpdateControls();
}

CKdChannelsTreeCtrl& CKdChannelsDialog::CurrentTree() const
{
    return GetTab() == 1 ? Control(kSubscribedTree) : Control(kAllTree);
}

void CKdChannelsDialog::FillAllTree()
{
    CKdChannelsTreeCtrl& tree = Control(kAllTree);
    tree.DeleteAllItems();
    // groups_ is filled in step with the top nodes, so entry i holds the data of node i. It is
    // cleared along with the tree to keep the two aligned.
    groups_.clear();
    const wxTreeItemId root = tree.AddRoot(wxString());
    for (const ChannelSubscription::Group& group : model_.GetGroups()) {
        const wxTreeItemId node = tree.AppendItem(root, ToWx(group.title), kNodeImage, -1, new ItemData(group.data));
        tree.SetItemImage(node, kOpenNodeImage, wxTreeItemIcon_Expanded);
        groups_.push_back(group.data);
        // The group lists indices into the model's channels, while the tree item stores the
        // channel's id. ChannelOf turns that id back into an index.
        for (const std::size_t channel : group.channels) {
            const ChannelSubscription::Channel& row = model_.GetChannels()[channel];
            tree.AppendItem(node, ToWx(model_.ItemText(channel)), static_cast<int>(kFirstLogo + row.kernelIndex), -1,
                            new ItemData(row.id));
        }
    }
}

void CKdChannelsDialog::FillSubscribedTree()
{
    CKdChannelsTreeCtrl& tree = Control(kSubscribedTree);
    // Every item id of this tree is invalid from here on and the selection is lost. Callers that
    // want a row selected afterwards call SelectInSubscribedTree.
    tree.DeleteAllItems();
    const wxTreeItemId root = tree.AddRoot(wxString());
    // With no subscription the tree has a root and nothing else, so code that looks for the first
    // node must allow for its absence.
    if (model_.GetSubscribed().empty())
        return;
    const wxTreeItemId node = tree.AppendItem(root, Utf8(dialog_texts::kSubscribedNode), kNodeImage, -1,
                                              new ItemData(ChannelSubscription::kAlphabeticalNode));
    tree.SetItemImage(node, kOpenNodeImage, wxTreeItemIcon_Expanded);
    for (const std::size_t channel : model_.GetSubscribed()) {
        const ChannelSubscription::Channel& row = model_.GetChannels()[channel];
        tree.AppendItem(node, ToWx(model_.ItemText(channel)), static_cast<int>(kFirstLogo + row.kernelIndex), -1,
                        new ItemData(row.id));
    }
    tree.Expand(node);
}

std::optional<std::size_t> CKdChannelsDialog::ChannelOf(const CKdChannelsTreeCtrl& tree,
                                                        const wxTreeItemId& item) const
{
    // Nodes have to be ruled out before the data is read: they carry a zone id in the same field,
    // and it could equal the id of some channel.
    if (!item.IsOk() || item == tree.GetRootItem() || tree.IsNode(item))
        return std::nullopt;
    const auto* data = static_cast<const ItemData*>(tree.GetItemData(item));
    return data == nullptr ? std::nullopt : model_.FindChannel(data->Get());
}

std::vector<wxTreeItemId> CKdChannelsDialog::ItemsOf(std::uint16_t channel) const
{
    const CKdChannelsTreeCtrl& tree = Control(kAllTree);
    std::vector<wxTreeItemId> items;
    // Each level of the walk needs its own cookie. Sharing one would make the inner loop upset the
    // position of the outer.
    wxTreeItemIdValue groups, children;
    for (wxTreeItemId node = tree.GetFirstChild(tree.GetRootItem(), groups); node.IsOk();
         node = tree.GetNextChild(tree.GetRootItem(), groups))
        for (wxTreeItemId item = tree.GetFirstChild(node, children); item.IsOk(); item = tree.GetNextChild(node, children))
            if (static_cast<const ItemData*>(tree.GetItemData(item))->Get() == channel)
                items.push_back(item);
    return items;
}

std::optional<ChannelSubscription::Place> CKdChannelsDialog::PlaceOf(const wxTreeItemId& item) const
{
    const CKdChannelsTreeCtrl& tree = Control(kAllTree);
    if (!item.IsOk() || item == tree.GetRootItem())
        return std::nullopt;
    // A channel is located through its parent node, while a node stands for itself.
    const wxTreeItemId node = tree.IsNode(item) ? item : tree.GetItemParent(item);
    const auto indexOf = [&tree](const wxTreeItemId& parent, const wxTreeItemId& wanted) {
        wxTreeItemIdValue cookie;
        int index = 0;
        for (wxTreeItemId child = tree.GetFirstChild(parent, cookie); child.IsOk();
             child = tree.GetNextChild(parent, cookie), ++index)
            if (child == wanted)
                return index;
        return -1;
    };
    const int group = indexOf(tree.GetRootItem(), node);
    if (group < 0)
        return std::nullopt;
    // Both numbers count from 0 and a child of -1 means the node itself. The third channel of the
    // second group is {1, 2}, and the second group's node is {1, -1}. The place goes to the
    // model's search, so the tree's order has to agree with the model's.
    return ChannelSubscription::Place {static_cast<std::size_t>(group), node == item ? -1 : indexOf(node, item)};
}

wxTreeItemId CKdChannelsDialog::ItemAt(ChannelSubscription::Place place) const
{
    const CKdChannelsTreeCtrl& tree = Control(kAllTree);
    const auto childAt = [&tree](const wxTreeItemId& parent, std::size_t index) {
        wxTreeItemIdValue cookie;
        wxTreeItemId child = tree.GetFirstChild(parent, cookie);
        // Steps forward index times, so index 2 moves from the first child to the third. Running
        // out of children ends the loop with an invalid item, which is returned as it is.
        for (; child.IsOk() && index > 0; --index)
            child = tree.GetNextChild(parent, cookie);
        return child;
    };
    const wxTreeItemId node = childAt(tree.GetRootItem(), place.group);
    // The reverse of PlaceOf: a negative child asks for the node. A group that does not exist
    // gives an invalid item, which ShowFound treats as nothing found.
    if (!node.IsOk() || place.child < 0)
        return node;
    return childAt(node, static_cast<std::size_t>(place.child));
}

void CKdChannelsDialog::RefreshChannel(std::size_t channel)
{
    CKdChannelsTreeCtrl& tree = Control(kAllTree);
    const wxString text = ToWx(model_.ItemText(channel));
    // A channel can stand under several nodes, and each copy gets the new text. The items are
    // collected before any sorting, so moving rows about cannot disturb the walk. Sorting is
    // needed because the text may have changed its alphabetical place.
    for (const wxTreeItemId& item : ItemsOf(model_.GetChannels()[channel].id)) {
        tree.SetItemText(item, text);
        tree.SortChildren(tree.GetItemParent(item));
    }
}

void CKdChannelsDialog::SelectInAllTree(const wxTreeItemId& item)
{
    CKdChannelsTreeCtrl& tree = Control(kAllTree);
    // EnsureVisible opens the parent node if it is collapsed, so a found channel can be seen.
    tree.EnsureVisible(item);
    tree.SelectItem(item);
    tree.SetFocus();
}

void CKdChannelsDialog::SelectInSubscribedTree(std::size_t channel)
{
    CKdChannelsTreeCtrl& tree = Control(kSubscribedTree);
    wxTreeItemIdValue nodes, children;
    const wxTreeItemId node = tree.GetFirstChild(tree.GetRootItem(), nodes);
    if (!node.IsOk())
        return;
    // The row is found by its channel because item ids do not survive the rebuild. If the channel
    // is no longer subscribed, no row matches and nothing is selected.
    for (wxTreeItemId item = tree.GetFirstChild(node, children); item.IsOk(); item = tree.GetNextChild(node, children))
        if (ChannelOf(tree, item) == channel) {
            tree.EnsureVisible(item);
            tree.SelectItem(item);
        }
}

void CKdChannelsDialog::UpdateControls()
{
    const CKdChannelsTreeCtrl& tree = CurrentTree();
    const wxTreeItemId item = tree.GetSelection();
    // The root counts as no selection. A node sets this flag but leaves the channel selection
    // below empty, so the model can tell the three cases apart.
    const bool any = item.IsOk() && item != tree.GetRootItem();
    std::optional<ChannelSubscription::Selection> selection;
    // The neighbours show whether the channel has room to move: the first row has no previous
    // sibling and the last no next one. A single row has neither.
    if (const std::optional<std::size_t> channel = ChannelOf(tree, item))
        selection = ChannelSubscription::Selection {*channel, tree.GetPrevSibling(item).IsOk(),
                                                    tree.GetNextSibling(item).IsOk()};
    const ChannelSubscription::Buttons buttons = model_.ButtonsFor(GetTab(), any, selection);
    Control(kFindNext).Enable(buttons.findNext);
    Control(kConfigure).Enable(buttons.configure);
    Control(kSubscribe).Enable(buttons.subscribe);
    Control(kUnsubscribe).Enable(buttons.unsubscribe);
    Control(kUp).Enable(buttons.up);
    Control(kDown).Enable(buttons.down);
    // Empty rather than hidden: the information box keeps its height.
    Control(kInfo).SetLabel(buttons.info ? ToWx(buttons.infoText) : wxString());
}

void CKdChannelsDialog::OnActivated(CKdChannelsTreeCtrl& tree, const wxTreeItemId& item)
{
    const std::optional<std::size_t> channel = ChannelOf(tree, item);
    if (!channel)
        return;
    // OnConfigure and OnSubscribe read the selection of the current tree, so the activated item
    // must be selected before they are called.
    tree.SelectItem(item);
    // A subscribed channel opens its settings from either tree. One that is not subscribed becomes
    // so, but only when activated in the tree of all channels.
    if (model_.GetChannels()[*channel].subscribed)
        OnConfigure();
    else if (&tree == &Control(kAllTree))
        OnSubscribe();
}

void CKdChannelsDialog::OnSubscribe()
{
    const CKdChannelsTreeCtrl& tree = CurrentTree();
    const std::optional<std::size_t> channel = ChannelOf(tree, tree.GetSelection());
    if (!channel)
        return;
    // The model changes first because both trees take their texts and rows from it. The channel
    // index is a plain value and stays usable while the tree items are replaced.
    model_.Subscribe(*channel);
    RefreshChannel(*channel);
    FillSubscribedTree();
    UpdateControls();
}

void CKdChannelsDialog::OnUnsubscribe()
{
    const CKdChannelsTreeCtrl& tree = CurrentTree();
    const std::optional<std::size_t> channel = ChannelOf(tree, tree.GetSelection());
    if (!channel)
        return;
    // When this is done on the subscribed tab, the rebuild leaves no row selected, and
    // UpdateControls then sets the buttons for that state.
    model_.Unsubscribe(*channel);
    RefreshChannel(*channel);
    FillSubscribedTree();
    UpdateControls();
}

void CKdChannelsDialog::OnConfigure()
{
    CKdChannelsTreeCtrl& tree = CurrentTree();
    const std::optional<std::size_t> channel = ChannelOf(tree, tree.GetSelection());
    if (!channel)
        return;
    const ChannelSubscription::Channel row = model_.GetChannels()[*channel];
    // A channel that is not subscribed starts with an offset of 0 instead of the stored minutes.
    // The dialog's results reach the model only through SetParameters, so cancelling it changes
    // nothing here.
    CKdChannelDialog dialog(kernel_, row.id, model_.ConditionsOf(row.id), row.kernelTitle, row.alias,
                            row.subscribed ? row.minutes : 0, folders_, this);
    if (dialog.ShowModal() == wxID_OK) {
        model_.SetParameters(*channel, dialog.GetAlias(), dialog.GetDefaultMinutes(), dialog.TakeConditions());
        RefreshChannel(*channel);
        FillSubscribedTree();
        // Only the subscribed tree loses its selection in the rebuild. In the tree of all channels
        // the row was merely given a new text, so it is still selected.
        if (GetTab() == 1)
            SelectInSubscribedTree(*channel);
    }
    UpdateControls();
}

void CKdChannelsDialog::OnFind()
{
    const dialog_texts::InputTexts& texts = dialog_texts::kFindChannel;
    // The prompt opens with the last search text, so a search can be repeated or slightly altered.
    // Cancelling it leaves the model's search untouched.
    CKdInputDialog input(texts.caption, texts.prompt, texts.button, model_.GetSearchText(), this);
    if (input.ShowModal() != wxID_OK)
        return;
    ShowFound(model_.Find(input.GetValue()));
}

void CKdChannelsDialog::OnFindNext()
{
    // The search goes on from the selection in the tree of all channels, even while the subscribed
    // tab is open. With nothing selected there the model is given no starting place.
    ShowFound(model_.FindNext(PlaceOf(Control(kAllTree).GetSelection())));
}

void CKdChannelsDialog::ShowFound(std::optional<ChannelSubscription::Place> place)
{
    const wxTreeItemId item = place ? ItemAt(*place) : wxTreeItemId();
    if (item.IsOk()) {
        // Found items belong to the tree of all channels, so its tab is brought up before the item
        // is selected and given the focus.
        SelectTab(0);
        SelectInAllTree(item);
        UpdateControls();
        return;
    }
    // The button is disabled while the message is open. UpdateControls then sets it again by the
    // model's rules.
    Control(kFindNext).Disable();
    ShowMessageBox(kd::Utf8ToCp1251(dialog_texts::kNoChannelFound), kMbIconExclamation);
    UpdateControls();
}

void CKdChannelsDialog::OnMove(bool up)
{
    CKdChannelsTreeCtrl& tree = Control(kSubscribedTree);
    const wxTreeItemId item = tree.GetSelection();
    const std::optional<std::size_t> channel = ChannelOf(tree, item);
    const std::optional<std::size_t> position = channel ? model_.PlaceInSubscribed(*channel) : std::nullopt;
    // Moving makes sense only on the subscribed tab. A selected node or an empty selection has no
    // position and ends here too.
    if (GetTab() != 1 || !position)
        return;
    if (up)
        model_.MoveUp(*position);
    else
        model_.MoveDown(*position);
    // The moved channel is selected again after the rebuild, so the same button can be pressed
    // repeatedly to carry it further.
    FillSubscribedTree();
    SelectInSubscribedTree(*channel);
    UpdateControls();
}

void CKdChannelsDialog::OnDrop(const wxTreeItemId& dragged, const wxTreeItemId& target)
{
    CKdChannelsTreeCtrl& tree = Control(kSubscribedTree);
    const std::optional<std::size_t> channel = ChannelOf(tree, dragged);
    const std::optional<std::size_t> from = channel ? model_.PlaceInSubscribed(*channel) : std::nullopt;
    if (!from)
        return;
    // Stays empty when the target is not a channel, such as the heading node or empty space. The
    // model's Drop is called all the same and receives the empty place.
    std::optional<std::size_t> after;
    if (const std::optional<std::size_t> targetChannel = ChannelOf(tree, target))
        after = model_.PlaceInSubscribed(*targetChannel);
    model_.Drop(*from, after);
    // The tree changes under the drag's end: rebuilt once the event is done.
    CallAfter([this, row = *channel] {
        // The channel's index was captured instead of its tree item, because this rebuild deletes
        // the dragged item. The model has already been changed, so only the display is left to
        // catch up.
        FillSubscribedTree();
        SelectInSubscribedTree(row);
        UpdateControls();
    });
}

void CKdChannelsDialog::OnOK()
{
    // Cleared first so the list holds the result of this Apply alone. It keeps channel ids rather
    // than the entry pointers that Apply returns.
    subscribedNow_.clear();
    for (const CKdLocale* entry : model_.Apply())
        subscribedNow_.push_back(entry->GetChannel());
    EndDialog(wxID_OK);
}

XrcLayout CKdChannelsDialog::LayoutLookups()
{
    // The tab strip is not listed with these controls: the constructor attaches it itself and
    // throws if its place is absent.
    return {&LoadDialogsXrc,
            "dlg_132",
            "wxDialog",
            {kAllTree, kSubscribedTree, kInfo, kFind, kFindNext, kSubscribe, kConfigure, kUnsubscribe, kUp,
             kDown}};
}
