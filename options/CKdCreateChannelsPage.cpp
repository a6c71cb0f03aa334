/*
 * Shows the channels as a two-level tree in which the user marks subscriptions. Fill builds the
 * model and the tree together on the first visit, and a Place (node and child position) links the
 * two from then on. Buttons, activation and searches go through the model, after which the tree
 * items and buttons are brought in line. The marks stay in the model until OnKillActive applies
 * them to the base.
 */
#include "options/CKdCreateChannelsPage.h"

#include "core/CKdKernel.h"
#include "core/ShowMessageBox.h"
#include "dialogs/CKdInputDialog.h"
#include "dialogs/DialogArt.h"
#include "dialogs/DialogTexts.h"
#include "platform/text/Cp1251.h"
#include "ui/WxText.h"

using Place = NewDatabaseChannels::Place;

// Ties a tree item to its place in the model; the tree owns the object and deletes it with the
// item.
class CKdCreateChannelsPage::ItemData : public wxTreeItemData {
public:
    explicit ItemData(Place place) : place_(place) {}
    Place Get() const { return place_; }

private:
    Place place_;
};

CKdCreateChannelsPage::CKdCreateChannelsPage(CreateWizardContext& context, const NewDatabaseWizardServices& services)
    : CKdCreateWizardPage(kId,
                          {"Выберите интересующие Вас телевизионные каналы.",
                           "Программы и анонсы каких каналов Вам хотелось бы получать?", 51},
                          context, services)
{
}

CKdCreateChannelsPage::~CKdCreateChannelsPage()
{
    // The tree goes with the page, after the image list would.
    if (IsInitialised())
        Control(kTree).SetImageList(nullptr);
}

void CKdCreateChannelsPage::OnInitDialog()
{
    wxTreeCtrl& tree = Control(kTree);
    tree.Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { UpdateButtons(); });
    tree.Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent&) {
        if (const std::optional<Place> place = Selected(); place && model_->LineAt(*place))
            SetMark(!model_->GetLines()[*model_->LineAt(*place)].subscribed);
    });
    Control(kSubscribe).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetMark(true); });
    Control(kUnsubscribe).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetMark(false); });
    Control(kFind).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFind(); });
    Control(kFindNext).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFindNext(); });
}

bool CKdCreateChannelsPage::OnSetActive()
{
    CKdCreateWizardPage::OnSetActive();
    // Filled once only: a second Fill would add the items again and lose the marks held in the
    // model.
    if (!model_)
        Fill();
    UpdateButtons();
    return true;
}

void CKdCreateChannelsPage::Fill()
{
    // Stands in when the context has no kernel; being static, it outlives this call.
    static const CKdKernel empty;
    const CKdKernel& kernel = context_.kernel != nullptr ? *context_.kernel : empty;
    model_.emplace(kernel, *context_.base, NewDatabaseChannels::IsFullModePath(context_.path));
    images_ = DialogArt::MakeList({157, 158}, &kernel, DialogArt::KernelChannels(kernel));

    wxTreeCtrl& tree = Control(kTree);
    // SetImageList does not pass ownership, so images_ must live as long as the tree uses it.
    tree.SetImageList(images_.get());
    const wxTreeItemId root = tree.AddRoot(wxString());
    const auto& nodes = model_->GetNodes();
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        // Child -1 means the node itself. Image 0 is for the normal state, 1 for the selected one.
        const wxTreeItemId node = tree.AppendItem(root, ToWx(nodes[n].title), 0, 1, new ItemData(Place {n, -1}));
        for (std::size_t c = 0; c < nodes[n].lines.size(); ++c) {
            const std::size_t line = nodes[n].lines[c];
            // The two node images come first, so the channel with kernel index 5 has image 7.
            const int image = 2 + static_cast<int>(model_->GetLines()[line].kernelIndex);
            const wxTreeItemId item = tree.AppendItem(node, ToWx(model_->LineText(line)), image, image,
                                                      new ItemData(Place {n, static_cast<int>(c)}));
            // Kept by line, since one line can stand under several nodes and each of its items
            // must be found again.
            items_[line].push_back(item);
        }
    }
}

// Counts siblings from the first, relying on Fill having added them in model order: {2, 1} is the
// second child of the third node. A negative child gives the node, and a place beyond the tree
// gives an invalid item.
wxTreeItemId CKdCreateChannelsPage::ItemAt(Place place) const
{
    const wxTreeCtrl& tree = Control(kTree);
    wxTreeItemIdValue cookie;
    wxTreeItemId node = tree.GetFirstChild(tree.GetRootItem(), cookie);
    for (std::size_t n = 0; node.IsOk() && n < place.node; ++n)
        node = tree.GetNextSibling(node);
    if (!node.IsOk() || place.child < 0)
        return node;
    wxTreeItemIdValue inner;
    wxTreeItemId item = tree.GetFirstChild(node, inner);
    for (int c = 0; item.IsOk() && c < place.child; ++c)
        item = tree.GetNextSibling(item);
    return item;
}

std::optional<Place> CKdCreateChannelsPage::Selected() const
{
    const wxTreeCtrl& tree = Control(kTree);
    const wxTreeItemId item = tree.GetSelection();
    // The root was added without ItemData, so it must be ruled out before the data is read below.
    if (!item.IsOk() || item == tree.GetRootItem())
        return std::nullopt;
    return static_cast<const ItemData*>(tree.GetItemData(item))->Get();
}

void CKdCreateChannelsPage::UpdateButtons()
{
    // The selection handler is bound before the first Fill, so an event can come while there is no
    // model.
    if (!model_)
        return;
    const NewDatabaseChannels::Buttons buttons = model_->ButtonsFor(Selected());
    Control(kSubscribe).Enable(buttons.subscribe);
    Control(kUnsubscribe).Enable(buttons.unsubscribe);
    Control(kFindNext).Enable(buttons.findNext);
}

void CKdCreateChannelsPage::SetMark(bool subscribed)
{
    const std::optional<Place> place = Selected();
    const std::optional<std::size_t> line = place ? model_->LineAt(*place) : std::nullopt;
    // Nothing selected, or a place that stands for no line: no mark changes.
    if (!line)
        return;
    if (subscribed)
        model_->Subscribe(*line);
    else
        model_->Unsubscribe(*line);
    // Every item of the line gets the new text, not just the selected one.
    for (const wxTreeItemId& item : items_[*line])
        Control(kTree).SetItemText(item, ToWx(model_->LineText(*line)));
    // The click moved the focus to a button; this gives it back to the tree.
    Control(kTree).SetFocus();
    UpdateButtons();
}

void CKdCreateChannelsPage::Show(std::optional<Place> found)
{
    if (found) {
        const wxTreeItemId item = ItemAt(*found);
        Control(kTree).EnsureVisible(item);
        Control(kTree).SelectItem(item);
        Control(kTree).SetFocus();
    } else {
        ShowMessageBox(kd::Utf8ToCp1251(dialog_texts::kNoChannelFound), kMbIconExclamation);
    }
    UpdateButtons();
}

void CKdCreateChannelsPage::OnFind()
{
    const dialog_texts::InputTexts& texts = dialog_texts::kFindChannel;
    CKdInputDialog input(texts.caption, texts.prompt, texts.button, model_->GetSearchText(), this);
    if (input.ShowModal() != wxID_OK)
        return;
    Show(model_->Find(input.GetValue()));
}

void CKdCreateChannelsPage::OnFindNext()
{
    // The search goes on from the selected place; without a selection nothing happens.
    if (const std::optional<Place> from = Selected())
        Show(model_->FindNext(*from));
}

bool CKdCreateChannelsPage::OnKillActive()
{
    // A page that was never shown has no model and leaves the base as it is.
    if (model_ && context_.base != nullptr)
        model_->Apply(*context_.base);
    return true;
}
