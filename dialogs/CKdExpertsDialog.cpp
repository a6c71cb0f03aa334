/*
 * Shows the sources of a SourceSelection model as a two-level tree and lets check boxes and a mode
 * list change the model. Every category and source item carries an ItemData, through which the
 * handlers find what the selection stands for. A selection redraws the description and the boxes;
 * a click on a box or a mode goes to the model first, and the pictures are then read back from it.
 * The settings are handed over for writing in OnOK.
 */
#include "dialogs/CKdExpertsDialog.h"

#include <utility>

#include <wx/sizer.h>
#include <wx/utils.h>

#include "core/CKdAdviser.h"
#include "core/CKdExpert.h"
#include "core/CKdKernel.h"
#include "core/DesignFiles.h"
#include "core/ShowMessageBox.h"
#include "dialogs/DialogArt.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/DialogsXrc.h"
#include "platform/text/Cp1251.h"
#include "ui/WxText.h"

namespace {

using Category = SourceSelection::Category;

wxString Utf8(const char* text) { return wxString::FromUTF8(text); }

// A sheet that is not found gives an empty string, so the constructor goes on without it.
std::string Sheet(const char* name, const HtmlFolders& folders)
{
    return FindDesignFile(name, folders).value_or(std::string());
}

} // namespace

// A category node (no entry) or one of its sources.
class CKdExpertsDialog::ItemData : public wxTreeItemData {
public:
    // The tree owns this object, but the entry is only pointed to: it belongs to the model, whose
    // entries must stay where they are as long as the tree has its items.
    ItemData(Category category, const SourceSelection::Entry* entry) : category(category), entry(entry) {}
    Category category;
    const SourceSelection::Entry* entry;
};

// Members are initialised in the order of their declaration. folders_ has to come before the three
// sheets, because they are looked up through the member after the parameter has been moved from.
CKdExpertsDialog::CKdExpertsDialog(CKdKernel& kernel, kd::SettingsStore& settings, HtmlFolders folders,
                                   wxWindow* parent)
    : CKdDialog(parent, &LoadDialogsXrc, "dlg_139", dialog_texts::kSourcesHelp), kernel_(kernel),
      settings_(settings), folders_(std::move(folders)),
      model_(kernel, SourceSelection::StoredConnectionType(settings)),
      images_(DialogArt::MakeList({177, 171, 178, 172, 11206, 175, 176, 11208, 10027, 10028, 11209})),
      description_(std::make_unique<WebViewPane>(*this, kDescription)),
      pairsSheet_(Sheet("dlg_pairs.xsl", folders_)), expertSheet_(Sheet("dlg_experts_info1.xsl", folders_)),
      adviserSheet_(Sheet("dlg_experts_info2.xsl", folders_))
{
    wxTreeCtrl& tree = Control(kTree);
    tree.SetImageList(images_.get());
    FillTree();
    // Bound after FillTree, so that filling draws nothing, and before SelectItem below, whose
    // event draws the first summary and sets the boxes.
    tree.Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { ShowSelection(); });

    wxChoice& mode = Control(kMode);
    for (const char* entry : {dialog_texts::kOwnChoiceMode, dialog_texts::kMinimalMode, dialog_texts::kStandardMode,
                              dialog_texts::kRedundantMode})
        mode.Append(Utf8(entry));
    // Setting the selection from code sends no choice event, so OnMode does not run here or when
    // the handlers set the mode again.
    mode.SetSelection(static_cast<int>(model_.GetModeEntry()));
    mode.Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnMode(); });
    Control(kProgrammes).Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) { OnListBox(true, event.IsChecked()); });
    Control(kAnnouncements).Bind(wxEVT_CHECKBOX,
                                 [this](wxCommandEvent& event) { OnListBox(false, event.IsChecked()); });
    Control(kGeneral).Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) { OnGeneralBox(event.IsChecked()); });

    // The selection shows the summary.
    tree.SelectItem(FindItem(Category::Programmes));
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
}

// SetImageList leaves the ownership with images_. The tree window is destroyed later than the
// members, in the base class, so it has to let go of the list first.
CKdExpertsDialog::~CKdExpertsDialog() { Control(kTree).SetImageList(nullptr); }

void CKdExpertsDialog::FillTree()
{
    wxTreeCtrl& tree = Control(kTree);
    const wxTreeItemId root = tree.AddRoot(wxString());
    const SourceSelection::Images node = SourceSelection::CategoryImages();
    for (const Category category : SourceSelection::kCategories) {
        const wxTreeItemId item = tree.AppendItem(root, ToWx(SourceSelection::CategoryTitle(category)), node.normal,
                                                  node.selected, new ItemData(category, nullptr));
        // An open category keeps the picture of a selected one, whether or not it is selected.
        tree.SetItemImage(item, node.selected, wxTreeItemIcon_Expanded);
        for (const SourceSelection::Entry& entry : model_.GetEntries(category)) {
            const SourceSelection::Images images = model_.ImagesOf(entry);
            tree.AppendItem(item, ToWx(entry.title), images.normal, images.selected, new ItemData(category, &entry));
        }
    }
}

// An empty title asks for the category node itself. Otherwise the first source with exactly that
// title under the node is returned, so of two equal titles the second cannot be reached. An
// invalid id means that nothing matched.
wxTreeItemId CKdExpertsDialog::FindItem(Category category, const std::string& title) const
{
    const wxTreeCtrl& tree = Control(kTree);
    // The two nested walks each need a cookie of their own; sharing one would upset the outer
    // walk.
    wxTreeItemIdValue nodes, children;
    for (wxTreeItemId node = tree.GetFirstChild(tree.GetRootItem(), nodes); node.IsOk();
         node = tree.GetNextChild(tree.GetRootItem(), nodes)) {
        if (static_cast<const ItemData*>(tree.GetItemData(node))->category != category)
            continue;
        if (title.empty())
            return node;
        for (wxTreeItemId item = tree.GetFirstChild(node, children); item.IsOk(); item = tree.GetNextChild(node, children))
            if (FromWx(tree.GetItemText(item)) == title)
                return item;
    }
    return {};
}

// Goes through all sources rather than the selected one, since a change of mode can concern
// several. Items on the second level were all created with an entry, so it is dereferenced without
// a check.
void CKdExpertsDialog::RefreshImages()
{
    wxTreeCtrl& tree = Control(kTree);
    wxTreeItemIdValue nodes, children;
    for (wxTreeItemId node = tree.GetFirstChild(tree.GetRootItem(), nodes); node.IsOk();
         node = tree.GetNextChild(tree.GetRootItem(), nodes))
        for (wxTreeItemId item = tree.GetFirstChild(node, children); item.IsOk();
             item = tree.GetNextChild(node, children)) {
            const SourceSelection::Images images =
                model_.ImagesOf(*static_cast<const ItemData*>(tree.GetItemData(item))->entry);
            tree.SetItemImage(item, images.normal, wxTreeItemIcon_Normal);
            tree.SetItemImage(item, images.selected, wxTreeItemIcon_Selected);
        }
}

// Null when nothing is selected or the root is, which was added without data. Callers must still
// check the entry, which is null for a category node.
const CKdExpertsDialog::ItemData* CKdExpertsDialog::SelectedData() const
{
    const wxTreeCtrl& tree = Control(kTree);
    const wxTreeItemId item = tree.GetSelection();
    if (!item.IsOk() || item == tree.GetRootItem())
        return nullptr;
    return static_cast<const ItemData*>(tree.GetItemData(item));
}

void CKdExpertsDialog::ShowSelection()
{
    const ItemData* data = SelectedData();
    if (data == nullptr)
        return;
    wxBusyCursor busy;
    // Three cases: no entry means a category and its summary, an entry with an expert gives the
    // expert's description, and any other entry must have an adviser.
    if (data->entry == nullptr)
        TransformXml(*description_, model_.SummaryXml(data->category), pairsSheet_, folders_);
    else if (data->entry->expert != nullptr)
        TransformXml(*description_, data->entry->expert->GetDescriptionXml(kernel_, true), expertSheet_, folders_);
    else
        TransformXml(*description_, data->entry->adviser->GetDescriptionXml(), adviserSheet_, folders_);

    // The boxes are set from the model on each selection. SetValue sends no check box event, so
    // this does not come back through OnListBox or OnGeneralBox.
    const SourceSelection::Boxes boxes = model_.BoxesFor(data->category, data->entry);
    const auto apply = [](wxCheckBox& box, const SourceSelection::Box& state) {
        box.Show(state.shown);
        box.Enable(state.enabled);
        box.SetValue(state.checked);
    };
    apply(Control(kGeneral), boxes.general);
    apply(Control(kProgrammes), boxes.programmes);
    apply(Control(kAnnouncements), boxes.announcements);
    const char* text = boxes.text == SourceSelection::GeneralText::Reviews   ? dialog_texts::kLoadReviews
                       : boxes.text == SourceSelection::GeneralText::Advices ? dialog_texts::kLoadAdvices
                                                                             : dialog_texts::kLoadData;
    Control(kGeneral).SetLabel(Utf8(text));
    // The label and the shown boxes may have changed size, so the sizers have to place them again.
    Layout();
}

bool CKdExpertsDialog::Confirm(const char* questionUtf8)
{
    return ShowMessageBox(kd::Utf8ToCp1251(questionUtf8), kMbYesNo | kMbIconQuestion) == kIdYes;
}

// Serves both boxes that belong to an expert; a category node or an adviser is ignored. The model
// gets the question as a callback and decides itself whether to ask it.
void CKdExpertsDialog::OnListBox(bool programmes, bool on)
{
    const ItemData* data = SelectedData();
    if (data == nullptr || data->entry == nullptr || data->entry->expert == nullptr)
        return;
    CKdExpert& expert = *data->entry->expert;
    const auto confirm = [this](const char* question) { return Confirm(question); };
    const bool kept = programmes ? model_.SetProgrammes(expert, on, confirm) : model_.SetAnnouncements(expert, on, confirm);
    // A false answer means that the tick was not kept, so the box is cleared to agree with the
    // model.
    if (!kept)
        (programmes ? Control(kProgrammes) : Control(kAnnouncements)).SetValue(false);
    RefreshImages();
    // The choice of single sources can alter which mode entry applies, so the list is read from
    // the model again.
    Control(kMode).SetSelection(static_cast<int>(model_.GetModeEntry()));
}

// The category decides which pointer is used: the expert for reviews, the adviser for advices. For
// other categories the model is left alone.
void CKdExpertsDialog::OnGeneralBox(bool on)
{
    const ItemData* data = SelectedData();
    if (data == nullptr || data->entry == nullptr)
        return;
    if (data->category == Category::Reviews)
        model_.SetReviews(*data->entry->expert, on);
    else if (data->category == Category::Advices)
        model_.SetAdvices(*data->entry->adviser, on);
    RefreshImages();
}

void CKdExpertsDialog::OnMode()
{
    const int entry = Control(kMode).GetSelection();
    if (entry == wxNOT_FOUND)
        return;
    model_.ChooseMode(static_cast<std::size_t>(entry), [this](const char* question) { return Confirm(question); });
    // The entry is taken from the model, not from the click, so the list shows the mode that is in
    // force after any question was answered. ShowSelection then brings the boxes and the
    // description up to date.
    Control(kMode).SetSelection(static_cast<int>(model_.GetModeEntry()));
    RefreshImages();
    ShowSelection();
}

void CKdExpertsDialog::OnOK()
{
    // The one call that passes the settings to the model for writing; closing the dialog in
    // another way does not reach it.
    model_.Apply(settings_);
    EndDialog(wxID_OK);
}

// kDescription is missing from the list because it is a plain name for the pane's place, not a
// typed control.
XrcLayout CKdExpertsDialog::LayoutLookups()
{
    return {&LoadDialogsXrc,
            "dlg_139",
            "wxDialog",
            {kTree, kMode, kProgrammes, kAnnouncements, kGeneral}};
}
