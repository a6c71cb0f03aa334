/*
 * Offers newly found channels and sources in a tree and lets the user mark the ones wanted.
 * NewChannelsAlert supplies the groups and holds the marks, while each offered tree item carries
 * only the indices that lead back to its entry. Buttons and activation both end in SetMarked,
 * which changes the entry and then its text in the tree. Nothing reaches the database until OnOK
 * stores the alert, pausing the host meanwhile, and reports the window closed.
 */
#include "dialogs/CKdChannelsAlertDialog.h"


#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/ShowMessageBox.h"
#include "dialogs/CKdBannerCtrl.h"
#include "dialogs/DialogArt.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/DialogsXrc.h"
#include "platform/text/Cp1251.h"
#include "ui/DialogFit.h"
#include "ui/WxText.h"

namespace {

constexpr const char* kResource = "dlg_218";
// The tree's pictures: sources node, recommended source, other source,
// zone, then the kernel's channels.
constexpr int kSources = 0;
constexpr int kRecommended = 2;
constexpr int kOther = 4;
constexpr int kZone = 5;
// The seven fixed pictures passed to MakeList take indices 0 to 6, so the logos start at 7. A node
// or a recommended source uses the next index as its selected picture, for example 5 and 6 for a
// zone.
constexpr int kFirstLogo = 7;

} // namespace

// The position of an offered entry in the alert's groups. It stays right only while the groups and
// their items keep the order they had when the tree was filled.
class CKdChannelsAlertDialog::ItemData : public wxTreeItemData {
public:
    ItemData(std::size_t group, std::size_t item) : group(group), item(item) {}
    std::size_t group;
    std::size_t item;
};

CKdChannelsAlertDialog::CKdChannelsAlertDialog(wxWindow* parent, AlertWindowHost& host, ClosedHandler closed)
    : CKdAlertDialog(parent, Kind::Channels, kResource, "usage_alert_channels.htm",
                     BannerText("В базу поступили сведения о новых источниках и каналах!",
                                "Программы и анонсы каких каналов Вам хотелось бы получать?", 4, 60),
                     host, std::move(closed))
{
    const CKdKernel* kernel = host.GetKernel();
    const CKdBase* database = host.GetDatabase();
    const std::vector<std::uint16_t> channels = kernel == nullptr ? std::vector<std::uint16_t> {}
                                                                  : DialogArt::KernelChannels(*kernel);
    images_ = DialogArt::MakeList({177, 171, 178, 172, 11206, 157, 158}, kernel, channels);
    wxTreeCtrl& tree = Control(kTree);
    tree.SetImageList(images_.get());
    const wxTreeItemId root = tree.AddRoot(wxString());
    // If the kernel or the database is absent, alert_ stays null and the tree holds just its root.
    // ItemOf then finds nothing, both buttons are disabled and OnOK stores nothing.
    if (kernel != nullptr && database != nullptr) {
        alert_ = std::make_unique<NewChannelsAlert>(*database, *kernel);
        const auto& groups = alert_->GetGroups();
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const NewChannelsAlert::Group& group = groups[g];
            const int picture = group.sources ? kSources : kZone;
            const wxTreeItemId node = tree.AppendItem(root, ToWx(group.title), picture, picture + 1);
            for (std::size_t i = 0; i < group.items.size(); ++i) {
                const NewChannelsAlert::Item& item = group.items[i];
                // A channel at position 3 gets picture 10, selected or not. For the sources group
                // this value is replaced just below.
                int normal = kFirstLogo + static_cast<int>(item.channelPosition);
                int selected = normal;
                if (group.sources) {
                    normal = item.recommended ? kRecommended : kOther;
                    selected = item.recommended ? kRecommended + 1 : kOther;
                }
                // The tree owns the ItemData and deletes it with the item. Group nodes are given
                // none, and that is how ItemOf tells them apart.
                tree.AppendItem(node, ToWx(NewChannelsAlert::ItemText(item)), normal, selected, new ItemData(g, i));
            }
            tree.Expand(node);
        }
    }
    wxTreeItemIdValue cookie;
    // The first group is selected before the handlers are bound, so the buttons are set by the
    // explicit UpdateButtons call further down.
    const wxTreeItemId first = tree.GetFirstChild(root, cookie);
    if (first.IsOk())
        tree.SelectItem(first);
    tree.SetFocus();

    tree.Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { UpdateButtons(); });
    tree.Bind(wxEVT_TREE_ITEM_ACTIVATED, &CKdChannelsAlertDialog::OnActivated, this);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetMarked(true); }, kSubscribe.GetId());
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetMarked(false); }, kUnsubscribe.GetId());
    UpdateButtons();
    FitDialog(*this);
    ShowOverParent();
}

// Defined here because the header only declares wxImageList, and the unique_ptr needs the complete
// type to delete it.
CKdChannelsAlertDialog::~CKdChannelsAlertDialog() = default;

NewChannelsAlert::Item* CKdChannelsAlertDialog::ItemOf(const wxTreeItemId& id,
                                                       const NewChannelsAlert::Group** group) const
{
    if (!alert_ || !id.IsOk())
        return nullptr;
    // A group has no data, so the cast gives null and the caller sees no entry. The optional group
    // pointer is written only when an entry is found.
    const auto* data = dynamic_cast<const ItemData*>(Control(kTree).GetItemData(id));
    if (data == nullptr)
        return nullptr;
    NewChannelsAlert::Group& owner = alert_->GetGroups()[data->group];
    if (group != nullptr)
        *group = &owner;
    return &owner.items[data->item];
}

void CKdChannelsAlertDialog::UpdateButtons()
{
    const NewChannelsAlert::Item* item = ItemOf(Control(kTree).GetSelection());
    // At most one of the two buttons is enabled, the one that would change the mark. A selected
    // group disables both.
    Control(kSubscribe).Enable(item != nullptr && !item->marked);
    Control(kUnsubscribe).Enable(item != nullptr && item->marked);
}

void CKdChannelsAlertDialog::SetMarked(bool marked)
{
    wxTreeCtrl& tree = Control(kTree);
    const wxTreeItemId id = tree.GetSelection();
    const NewChannelsAlert::Group* group = nullptr;
    NewChannelsAlert::Item* item = ItemOf(id, &group);
    if (item == nullptr || item->marked == marked)
        return;
    const std::string question = kd::Utf8ToCp1251(dialog_texts::kNotNeededAnnouncements);
    // The question comes only when marking, never when removing a mark. Any answer but Yes leaves
    // the entry and its text as they were.
    if (marked && NewChannelsAlert::AsksBeforeMarking(*group, *item) &&
        ShowMessageBox(question, kMbYesNo | kMbIconQuestion) != kIdYes)
        return;
    item->marked = marked;
    tree.SetItemText(id, ToWx(NewChannelsAlert::ItemText(*item)));
    tree.SetFocus();
    UpdateButtons();
}

void CKdChannelsAlertDialog::OnActivated(wxTreeEvent& event)
{
    const NewChannelsAlert::Item* item = ItemOf(event.GetItem());
    if (item == nullptr)
        return;
    // SetMarked works on the tree's selection, so the activated item has to be selected first.
    // Passing the opposite of its mark makes activation a toggle.
    Control(kTree).SelectItem(event.GetItem());
    SetMarked(!item->marked);
}

void CKdChannelsAlertDialog::OnOK()
{
    // Once the closing has been reported, another OK must not store the marks a second time.
    if (HasReported())
        return;
    CKdBase* database = Host().GetDatabase();
    CKdKernel* kernel = Host().GetKernel();
    if (alert_ && database != nullptr && kernel != nullptr) {
        // The pause lasts for this block, so it has ended by the time ReportClosed runs. The
        // closing is reported even if there was nothing to store.
        const AlertWindowHost::Paused paused(Host());
        alert_->Store(*database, *kernel);
    }
    ReportClosed();
}

XrcLayout CKdChannelsAlertDialog::LayoutLookups()
{
    return {&LoadDialogsXrc, kResource, "wxDialog", {kBannerControl, kTree, kSubscribe, kUnsubscribe}};
}
