#include "options/CKdCreateKeywordsPage.h"

#include "core/CKdBase.h"
#include "ui/WxText.h"

CKdCreateKeywordsPage::CKdCreateKeywordsPage(CreateWizardContext& context, const NewDatabaseWizardServices& services)
    : CKdCreateWizardPage(kId, kPreferencesHeader, context, services)
{
}

void CKdCreateKeywordsPage::OnInitDialog()
{
    for (const auto* tree : {&kAvailable, &kChosen})
        Control(*tree).Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { UpdateArrows(); });
    Control(kChoose).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Move(true); });
    Control(kUnchoose).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Move(false); });
}

void CKdCreateKeywordsPage::FillTree(wxTreeCtrl& tree, const std::vector<TopicChoice::Group>& groups)
{
    tree.DeleteAllItems();
    const wxTreeItemId root = tree.AddRoot(wxString());
    for (const TopicChoice::Group& group : groups) {
        const wxTreeItemId node = tree.AppendItem(root, ToWx(group.title));
        for (const std::string& topic : group.topics)
            tree.AppendItem(node, ToWx(topic));
    }
}

bool CKdCreateKeywordsPage::OnSetActive()
{
    CKdCreateWizardPage::OnSetActive();
    topics_.emplace(context_.keywords, context_.base->Keywords());
    FillTree(Control(kAvailable), topics_->Available());
    FillTree(Control(kChosen), topics_->Chosen());
    UpdateArrows();
    return true;
}

wxTreeItemId CKdCreateKeywordsPage::ItemOf(const wxTreeCtrl& tree, TopicChoice::Place place) const
{
    wxTreeItemIdValue cookie;
    wxTreeItemId node = tree.GetFirstChild(tree.GetRootItem(), cookie);
    for (std::size_t g = 0; node.IsOk() && g < place.group; ++g)
        node = tree.GetNextSibling(node);
    if (!node.IsOk())
        return node;
    wxTreeItemIdValue inner;
    wxTreeItemId item = tree.GetFirstChild(node, inner);
    for (std::size_t t = 0; item.IsOk() && t < place.topic; ++t)
        item = tree.GetNextSibling(item);
    return item;
}

std::optional<TopicChoice::Place> CKdCreateKeywordsPage::Selected(const wxTreeCtrl& tree) const
{
    const wxTreeItemId item = tree.GetSelection();
    if (!item.IsOk() || item == tree.GetRootItem())
        return std::nullopt;
    const wxTreeItemId node = tree.GetItemParent(item);
    if (node == tree.GetRootItem())
        return std::nullopt;
    TopicChoice::Place place;
    for (wxTreeItemId before = tree.GetPrevSibling(node); before.IsOk(); before = tree.GetPrevSibling(before))
        ++place.group;
    for (wxTreeItemId before = tree.GetPrevSibling(item); before.IsOk(); before = tree.GetPrevSibling(before))
        ++place.topic;
    return place;
}

void CKdCreateKeywordsPage::Move(bool choose)
{
    wxTreeCtrl& from = Control(choose ? kAvailable : kChosen);
    wxTreeCtrl& to = Control(choose ? kChosen : kAvailable);
    const std::optional<TopicChoice::Place> place = Selected(from);
    if (!place)
        return;
    const std::optional<TopicChoice::Place> moved = choose ? topics_->Choose(*place) : topics_->Unchoose(*place);
    FillTree(Control(kAvailable), topics_->Available());
    FillTree(Control(kChosen), topics_->Chosen());
    if (moved) {
        const wxTreeItemId item = ItemOf(to, *moved);
        to.EnsureVisible(item);
        to.SelectItem(item);
        to.SetFocus();
    }
    UpdateArrows();
}

void CKdCreateKeywordsPage::UpdateArrows()
{
    Control(kChoose).Enable(Selected(Control(kAvailable)).has_value());
    Control(kUnchoose).Enable(Selected(Control(kChosen)).has_value());
}

bool CKdCreateKeywordsPage::OnKillActive()
{
    if (topics_)
        context_.base->Keywords() = topics_->TopicList();
    return true;
}
