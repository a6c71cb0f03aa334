/*
 * Keeps the two trees as views of one TopicChoice model. A move changes the model first, then both
 * trees are filled from it again, and the arrows follow the selections. The model is made anew on
 * each visit from the database's topics and written back on leaving, so topics changed elsewhere
 * between visits are taken in.
 */
#include "options/CKdCreateKeywordsPage.h"

#include "core/CKdBase.h"
#include "dialogs/TwoLevelTreeItems.h"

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

bool CKdCreateKeywordsPage::OnSetActive()
{
    CKdCreateWizardPage::OnSetActive();
    topics_.emplace(context_.keywords, context_.base->Keywords());
    TwoLevelTreeItems::Fill(Control(kAvailable), topics_->Available());
    TwoLevelTreeItems::Fill(Control(kChosen), topics_->Chosen());
    UpdateArrows();
    return true;
}

// One routine serves both directions: true moves from the available tree to the chosen one, false
// the other way. With nothing usable selected it does nothing.
void CKdCreateKeywordsPage::Move(bool choose)
{
    wxTreeCtrl& from = Control(choose ? kAvailable : kChosen);
    wxTreeCtrl& to = Control(choose ? kChosen : kAvailable);
    const std::optional<TopicChoice::Place> place = TwoLevelTreeItems::Selected(from);
    if (!place)
        return;
    // The result is the topic's place in the target tree, which may be absent; then no item is
    // selected there.
    const std::optional<TopicChoice::Place> moved = choose ? topics_->Choose(*place) : topics_->Unchoose(*place);
    TwoLevelTreeItems::Fill(Control(kAvailable), topics_->Available());
    TwoLevelTreeItems::Fill(Control(kChosen), topics_->Chosen());
    if (moved) {
        // The item is looked up only after the refill, because item ids taken before it would
        // belong to deleted items.
        const wxTreeItemId item = TwoLevelTreeItems::ItemAt(to, *moved);
        to.EnsureVisible(item);
        to.SelectItem(item);
        to.SetFocus();
    }
    UpdateArrows();
}

void CKdCreateKeywordsPage::UpdateArrows()
{
    Control(kChoose).Enable(TwoLevelTreeItems::Selected(Control(kAvailable)).has_value());
    Control(kUnchoose).Enable(TwoLevelTreeItems::Selected(Control(kChosen)).has_value());
}

bool CKdCreateKeywordsPage::OnKillActive()
{
    // The model exists only after the first showing; before that the database's topics are left
    // alone.
    if (topics_)
        context_.base->Keywords() = topics_->TopicList();
    return true;
}
