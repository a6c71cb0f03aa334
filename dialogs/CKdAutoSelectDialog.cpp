/*
 * Edits a database's auto-selection settings on seven tabs that share one row of buttons. Changes
 * collect in settings_, and OnOK stores them in the database, so a cancel drops them. The criteria
 * boxes are the exception: their state stays in the controls until TakeBoxes copies it. Each
 * handler changes settings_, refills the controls concerned and calls RefreshButtons where the
 * selection may have changed. The current tab decides which list the shared buttons work on.
 */
#include "dialogs/CKdAutoSelectDialog.h"

#include <algorithm>
#include <string>

#include <wx/image.h>
#include <wx/utils.h>
#include <wx/imaglist.h>
#include <wx/xrc/xmlres.h>

#include "core/CKdBase.h"
#include "core/CKdCategory.h"
#include "core/CKdKernel.h"
#include "core/ShowMessageBox.h"
#include "dialogs/AutoSelectExchangeCommands.h"
#include "dialogs/CKdInputDialog.h"
#include "dialogs/DialogArt.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/DialogsXrc.h"
#include "dialogs/TwoLevelTreeItems.h"
#include "encyclopedia/CKdCatalogue.h"
#include "platform/text/Cp1251.h"
#include "ui/DialogFit.h"
#include "ui/TabStrip.h"
#include "ui/WxText.h"
#include "views/GridImageLists.h"

namespace {

constexpr const char* kResource = "dlg_191";
constexpr const char* kHelpTopic = "usage_settings_autoselect.htm";
constexpr const char* kTabStripPlace = "ID_1009";
// The position of a title is its tab index, which ShowTab also uses as the page index in kPages,
// so titles and pages must keep the same order.
constexpr const char* kTabTitles[] = {"Общие", "Категории", "Фестивали", "Режиссёры", "Фильмы", "Темы", "Строки"};

constexpr const char* kClearList = "Список будет очищен. Продолжать?";
constexpr const char* kNoCategory = "Необходимо задать хотя бы одну категорию!";

// The logo module's category pictures.
constexpr int kCategoryKind = 1;
// An index into the shared image list, whose first pictures come from DialogArt::MakeList, ahead
// of those of the categories.
constexpr int kRootImage = 0;

// Takes UTF-8 text, as the literals here are, and returns the identifier of the button pressed.
int Ask(const char* textUtf8, unsigned style) { return ShowMessageBox(kd::Utf8ToCp1251(textUtf8), style); }

// A category picture of the logo module in the list's size, or none.
std::optional<wxBitmap> CategoryPicture(const CKdKernel& kernel, std::uint8_t id, int variant)
{
    std::optional<wxBitmap> picture =
        GridImageLists::ModuleBitmapOf(kernel.GetBitmap(kCategoryKind, id, variant), DialogArt::kHeight,
                                       DialogArt::kHeight);
    if (!picture)
        return std::nullopt;
    wxImage image = picture->ConvertToImage();
    // The picture is a square of the list's height, so it is centred across the wider cell and the
    // rest is filled with white. With a width of 20 and a height of 16 it would start at x = 2.
    image.Resize(wxSize(DialogArt::kWidth, DialogArt::kHeight),
                 wxPoint((DialogArt::kWidth - DialogArt::kHeight) / 2, 0), 255, 255, 255);
    return wxBitmap(image);
}

// The layout names of the criteria boxes, "ID_1261", living as long as the
// program.
const std::vector<std::string>& BoxNames()
{
    // Built once and not changed afterwards, so the c_str() pointers that CriteriaBox and
    // LayoutLookups pass on stay valid. Names keep the order of AutoSelectCriteriaBoxes::All(), so
    // one index serves both.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const AutoSelectCriteriaBoxes::Box& box : AutoSelectCriteriaBoxes::All())
            list.push_back("ID_" + std::to_string(box.control));
        return list;
    }();
    return names;
}

// The same test that Move makes before it moves anything, so an arrow button is enabled exactly
// when its tree gives a position to move.
bool LeafSelected(const wxTreeCtrl& tree) { return TwoLevelTreeItems::Selected(tree).has_value(); }

// The dialog also works without a catalogue; the settings then get a default Encyclopedia.
AutoSelectSettings::Encyclopedia EncyclopediaOf(CKdCatalogue* catalogue)
{
    return catalogue == nullptr ? AutoSelectSettings::Encyclopedia {}
                                : AutoSelectSettings::Encyclopedia::Of(catalogue->Indexes());
}

} // namespace

CKdAutoSelectDialog::CKdAutoSelectDialog(CKdKernel& kernel, CKdBase& database, CKdCatalogue* catalogue,
                                         AusEntryEditors editors, std::string cataloguesFolder, wxWindow* parent)
    : CKdDialog(parent, &LoadDialogsXrc, kResource, kHelpTopic), kernel_(kernel), database_(database),
      catalogue_(catalogue), editors_(std::move(editors)), cataloguesFolder_(std::move(cataloguesFolder)),
      settings_(database, kernel.GetCategories(), EncyclopediaOf(catalogue))
{
    tabStrip_ = new TabStrip(this, wxID_ANY, TabStrip::Side::Bottom);
    // Puts the tab strip, which the layout cannot create itself, into the place the resource
    // reserves for it.
    wxXmlResource::Get()->AttachUnknownControl(kTabStripPlace, tabStrip_, this);
    for (const char* title : kTabTitles)
        tabStrip_->AppendTab(wxString::FromUTF8(title));
    tabStrip_->Bind(EVT_TAB_STRIP_CHANGED, [this](wxCommandEvent& event) { ShowTab(event.GetInt()); });

    ShowBoxes();
    // Must come before FillTrees, which looks up each category's picture in categoryImages_.
    MakeImages();
    FillTrees(true);
    FillTrees(false);
    FillFestivals();
    for (const List list : {List::Directors, List::Movies, List::Patterns})
        FillLines(list, std::nullopt);

    // Bound after the trees are filled, so the filling does not trigger a button refresh for each
    // selection change.
    for (const auto& tree : {kAvailableCategories, kChosenCategories, kAvailableTopics, kChosenTopics})
        Control(tree).Bind(wxEVT_TREE_SEL_CHANGED, &CKdAutoSelectDialog::OnTreeSelection, this);
    for (const List list : {List::Directors, List::Movies, List::Patterns}) {
        LinesBox(list).Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { RefreshButtons(); });
        LinesBox(list).Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { ChangeLine(); });
    }
    // Festival marks go into the settings at once; the line in the box is the index in
    // Festivals(), as FillFestivals appends them in that order.
    Control(kFestivalList).Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& event) {
        const auto line = static_cast<unsigned>(event.GetInt());
        settings_.Festivals()[line].checked = Control(kFestivalList).IsChecked(line);
    });
    // The action is captured by value because the handler lives on after this constructor's
    // lambdas are gone.
    const auto onButton = [this](const XrcControl<wxButton>& button, auto action) {
        Bind(wxEVT_BUTTON, [action](wxCommandEvent&) { action(); }, button.GetId());
    };
    onButton(kCategoryToChosen, [this] { Move(true, true); });
    onButton(kCategoryToAvailable, [this] { Move(true, false); });
    onButton(kTopicToChosen, [this] { Move(false, true); });
    onButton(kTopicToAvailable, [this] { Move(false, false); });
    onButton(kSelectAll, [this] { SelectAll(true); });
    onButton(kClearMarks, [this] { SelectAll(false); });
    onButton(kAdd, [this] { AddLine(); });
    onButton(kChange, [this] { ChangeLine(); });
    onButton(kRemove, [this] { RemoveLine(); });
    onButton(kClear, [this] { ClearLines(); });
    onButton(kImport, [this] { Exchange(true); });
    onButton(kExport, [this] { Exchange(false); });

    // Also makes the first RefreshButtons call, now that the controls are filled.
    ShowTab(kGeneral);
    FitDialog(*this);
    CentreOnParent();
}

CKdAutoSelectDialog::~CKdAutoSelectDialog()
{
    // The trees go after this object and may still report their selection.
    for (const auto& tree : {kAvailableCategories, kChosenCategories, kAvailableTopics, kChosenTopics})
        Control(tree).Unbind(wxEVT_TREE_SEL_CHANGED, &CKdAutoSelectDialog::OnTreeSelection, this);
}

void CKdAutoSelectDialog::OnTreeSelection(wxTreeEvent&) { RefreshButtons(); }

void CKdAutoSelectDialog::ShowTab(int tab)
{
    // An index outside the tabs is ignored, so tab_ stays valid for CurrentList and SelectAll.
    if (tab < 0 || tab >= kTabCount)
        return;
    tab_ = tab;
    tabStrip_->SetSelection(tab);
    // ChangeSelection switches the page without sending page-change events, unlike SetSelection.
    Control(kPages).ChangeSelection(static_cast<std::size_t>(tab));
    RefreshButtons();
}

// Derives every shared and arrow button's state afresh from the tab and the selections, so callers
// need not know which buttons their change affects.
void CKdAutoSelectDialog::RefreshButtons()
{
    const bool marks = tab_ == kGeneral || tab_ == kFestivals;
    Control(kSelectAll).Enable(marks);
    Control(kClearMarks).Enable(marks);
    const std::optional<List> list = CurrentList();
    // The list is tested first, because LinesBox needs a value and the tabs without lines have
    // none.
    const bool lineSelected = list && LinesBox(*list).GetSelection() != wxNOT_FOUND;
    for (const auto& button : {kAdd, kImport, kExport, kClear})
        Control(button).Enable(list.has_value());
    Control(kChange).Enable(lineSelected);
    Control(kRemove).Enable(lineSelected);
    Control(kCategoryToChosen).Enable(LeafSelected(Control(kAvailableCategories)));
    Control(kCategoryToAvailable).Enable(LeafSelected(Control(kChosenCategories)));
    Control(kTopicToChosen).Enable(LeafSelected(Control(kAvailableTopics)));
    Control(kTopicToAvailable).Enable(LeafSelected(Control(kChosenTopics)));
}

void CKdAutoSelectDialog::MakeImages()
{
    images_ = DialogArt::MakeList({161, 162});
    // One slot for each value of an 8-bit category id; -1 means the category has no picture.
    categoryImages_.assign(256, -1);
    for (const auto& category : kernel_.GetCategories()) {
        // Categories with neither includes nor excludes are passed over and keep -1.
        if (category->GetInclude().empty() && category->GetExclude().empty())
            continue;
        const std::optional<wxBitmap> normal = CategoryPicture(kernel_, category->GetId(), 1);
        const std::optional<wxBitmap> selected = CategoryPicture(kernel_, category->GetId(), 2);
        if (!normal)
            continue;
        // Pictures go in as pairs: if the normal one gets index 4, the selected one gets 5. Where
        // there is no selected picture the normal one is added twice, which keeps the pairing.
        // White is the mask colour, so the padding from CategoryPicture becomes transparent.
        categoryImages_[category->GetId()] = images_->Add(*normal, *wxWHITE);
        images_->Add(selected ? *selected : *normal, *wxWHITE);
    }
    // SetImageList leaves the ownership with images_, so one list can serve both trees.
    Control(kAvailableCategories).SetImageList(images_.get());
    Control(kChosenCategories).SetImageList(images_.get());
}

void CKdAutoSelectDialog::FillTree(wxTreeCtrl& tree, const TwoLevelTree& model, bool categories)
{
    if (!categories) {
        // Topic groups open as the user left them.
        TwoLevelTreeItems::Fill(tree, model);
        return;
    }
    // The low byte of a leaf's data is the category id: data of 0x105 looks up slot 5. The mask
    // also keeps the index within the 256 slots.
    TwoLevelTreeItems::Fill(
        tree, model, [this](const TwoLevelTree::Leaf& leaf) { return categoryImages_[leaf.data & 0xFF]; },
        kRootImage);
    // The one category root is always open.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId group = tree.GetFirstChild(tree.GetRootItem(), cookie); group.IsOk();
         group = tree.GetNextChild(tree.GetRootItem(), cookie))
        tree.Expand(group);
}

// Fills both sides together, since a move changes the source and the target alike.
void CKdAutoSelectDialog::FillTrees(bool categories)
{
    if (categories) {
        FillTree(Control(kAvailableCategories), settings_.AvailableCategories(), true);
        FillTree(Control(kChosenCategories), settings_.ChosenCategories(), true);
    } else {
        FillTree(Control(kAvailableTopics), settings_.AvailableTopics(), false);
        FillTree(Control(kChosenTopics), settings_.ChosenTopics(), false);
    }
}

// Called again after a mass change of the marks, so it starts by clearing the box.
void CKdAutoSelectDialog::FillFestivals()
{
    wxCheckListBox& box = Control(kFestivalList);
    box.Clear();
    for (const AutoSelectSettings::Festival& festival : settings_.Festivals()) {
        const int line = box.Append(ToWx(festival.text));
        box.Check(static_cast<unsigned>(line), festival.checked);
    }
}

// Patterns leaves the switch and shares the final return, so every path yields a box.
wxListBox& CKdAutoSelectDialog::LinesBox(List list) const
{
    switch (list) {
    case List::Directors:
        return Control(kDirectorLines);
    case List::Movies:
        return Control(kMovieLines);
    case List::Patterns:
        break;
    }
    return Control(kStringLines);
}

// Redraws a list from the settings. Without a selected line, or with one past the end, nothing is
// selected afterwards; otherwise the line is also scrolled into view.
void CKdAutoSelectDialog::FillLines(List list, std::optional<std::size_t> selected)
{
    wxListBox& box = LinesBox(list);
    box.Clear();
    for (const std::string& line : settings_.Lines(list).Lines())
        box.Append(ToWx(line));
    if (selected && *selected < box.GetCount()) {
        box.SetSelection(static_cast<int>(*selected));
        box.EnsureVisible(static_cast<int>(*selected));
    }
}

// Empty on the tabs that hold no lines; this is what disables the line buttons there and makes
// their handlers return early.
std::optional<CKdAutoSelectDialog::List> CKdAutoSelectDialog::CurrentList() const
{
    switch (tab_) {
    case kDirectors:
        return List::Directors;
    case kMovies:
        return List::Movies;
    case kStrings:
        return List::Patterns;
    default:
        return std::nullopt;
    }
}

// The index is that of AutoSelectCriteriaBoxes::All(), not the control's number; BoxNames
// translates it into the layout name.
wxCheckBox& CKdAutoSelectDialog::CriteriaBox(std::size_t index) const
{
    return Control(XrcControl<wxCheckBox>(BoxNames()[index].c_str()));
}

// Overwrites all criteria boxes from the settings, so clicks not yet taken over by TakeBoxes would
// be lost.
void CKdAutoSelectDialog::ShowBoxes()
{
    const auto& boxes = AutoSelectCriteriaBoxes::All();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        CriteriaBox(i).SetValue(settings_.Boxes().IsChecked(boxes[i].control));
}

// The counterpart of ShowBoxes; it has to run before anything reads or stores the criteria, as no
// handler follows single clicks.
void CKdAutoSelectDialog::TakeBoxes()
{
    const auto& boxes = AutoSelectCriteriaBoxes::All();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        settings_.Boxes().SetChecked(boxes[i].control, CriteriaBox(i).GetValue());
}

void CKdAutoSelectDialog::SelectAll(bool checked)
{
    if (tab_ == kGeneral) {
        // The boxes are taken over first: SetAllGeneral may leave some criteria alone, and
        // ShowBoxes would put those back to their older state.
        TakeBoxes();
        settings_.Boxes().SetAllGeneral(checked);
        ShowBoxes();
    } else if (tab_ == kFestivals) {
        settings_.CheckAllFestivals(checked);
        FillFestivals();
    }
}

// Moves the selected leaf between the available and the chosen tree, for categories or topics. The
// models change first, then both trees are rebuilt from them, and the leaf is selected again at
// its new place.
void CKdAutoSelectDialog::Move(bool categories, bool toChosen)
{
    TwoLevelTree& available = categories ? settings_.AvailableCategories() : settings_.AvailableTopics();
    TwoLevelTree& chosen = categories ? settings_.ChosenCategories() : settings_.ChosenTopics();
    wxTreeCtrl& availableTree = Control(categories ? kAvailableCategories : kAvailableTopics);
    wxTreeCtrl& chosenTree = Control(categories ? kChosenCategories : kChosenTopics);
    wxTreeCtrl& sourceTree = toChosen ? availableTree : chosenTree;
    wxTreeCtrl& targetTree = toChosen ? chosenTree : availableTree;
    // A position in the model, not a tree item, so it stays meaningful apart from the controls.
    const std::optional<TwoLevelTree::Position> from = TwoLevelTreeItems::Selected(sourceTree);
    if (!from)
        return;
    // Topic groups keep their open state in both trees.
    std::vector<std::string> expanded;
    // Open groups are remembered by their text, because rebuilding the trees makes the old item
    // ids useless. Category groups need no such care, as FillTree expands them all.
    if (!categories)
        for (wxTreeCtrl* tree : {&availableTree, &chosenTree}) {
            wxTreeItemIdValue cookie;
            for (wxTreeItemId group = tree->GetFirstChild(tree->GetRootItem(), cookie); group.IsOk();
                 group = tree->GetNextChild(tree->GetRootItem(), cookie))
                if (tree->IsExpanded(group))
                    expanded.push_back(FromWx(tree->GetItemText(group)));
        }
    // The result is the leaf's place in the target model; when it is empty the trees are left as
    // they are.
    const std::optional<TwoLevelTree::Position> to =
        (toChosen ? available : chosen).MoveTo(*from, toChosen ? chosen : available);
    if (!to)
        return;
    FillTrees(categories);
    // One set of names serves both trees, so a group that was open on one side is opened on the
    // other too. If "A" was open among the available topics and its leaf moves over, "A" is open
    // among the chosen ones as well.
    if (!categories)
        for (wxTreeCtrl* tree : {&availableTree, &chosenTree}) {
            wxTreeItemIdValue cookie;
            for (wxTreeItemId group = tree->GetFirstChild(tree->GetRootItem(), cookie); group.IsOk();
                 group = tree->GetNextChild(tree->GetRootItem(), cookie))
                if (std::find(expanded.begin(), expanded.end(), FromWx(tree->GetItemText(group))) != expanded.end())
                    tree->Expand(group);
        }
    // Looked up only after the refill, since the target tree's items were created anew by it.
    const wxTreeItemId leaf = TwoLevelTreeItems::ItemAt(targetTree, *to);
    if (leaf.IsOk()) {
        targetTree.EnsureVisible(leaf);
        targetTree.SelectItem(leaf);
    }
    // The focus follows the leaf, so the keyboard carries on in the tree that now holds it.
    targetTree.SetFocus();
    RefreshButtons();
}

// Shows the outcome of an addition or a replacement. The line is selected before the duplicate
// notice opens, so the user sees which line the notice concerns.
void CKdAutoSelectDialog::Place(List list, const AutoSelectLineList::Placement& placement)
{
    FillLines(list, placement.line);
    if (placement.duplicate)
        Ask(dialog_texts::kDuplicateLine, kMbIconExclamation);
    RefreshButtons();
}

// An empty line asks for a new entry, a filled one for a change. Directors and movies go to their
// editors and patterns to the input dialog; an empty result means the user cancelled.
std::optional<std::string> CKdAutoSelectDialog::EditLine(List list, const std::optional<std::string>& line)
{
    switch (list) {
    case List::Directors:
        return editors_.EditDirectorLine(line, this);
    case List::Movies:
        return editors_.EditMovieLine(line, this);
    case List::Patterns:
        break;
    }
    const dialog_texts::InputTexts& texts = line ? dialog_texts::kEditLine : dialog_texts::kAddLine;
    CKdInputDialog input(texts.caption, texts.prompt, texts.button, line.value_or(""), this);
    if (input.ShowModal() != wxID_OK)
        return std::nullopt;
    return input.GetValue();
}

void CKdAutoSelectDialog::AddLine()
{
    const std::optional<List> list = CurrentList();
    if (!list)
        return;
    // The list itself decides where the line goes and whether it is a duplicate; Place only shows
    // the answer.
    if (const std::optional<std::string> line = EditLine(*list, std::nullopt))
        Place(*list, settings_.Lines(*list).Add(*line));
}

// Serves the button and the double click alike, so it checks the selection itself and does not
// count on the button's state.
void CKdAutoSelectDialog::ChangeLine()
{
    const std::optional<List> list = CurrentList();
    if (!list)
        return;
    const int selected = LinesBox(*list).GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    const std::size_t index = static_cast<std::size_t>(selected);
    // The editor gets a copy of the line, and the list changes only when a text comes back.
    if (const std::optional<std::string> line = EditLine(*list, settings_.Lines(*list).Lines()[index]))
        Place(*list, settings_.Lines(*list).Replace(index, *line));
}

void CKdAutoSelectDialog::Exchange(bool import)
{
    // Copies of the three lists as they stand in the dialog, unsaved edits included. An import
    // merges into these copies, so the settings stay untouched if it is cancelled or fails.
    AutoSelectLines lines {settings_.Lines(List::Directors).Lines(), settings_.Lines(List::Movies).Lines(),
                           settings_.Lines(List::Patterns).Lines()};
    // No chooser is passed, so the files are picked in the desktop's dialog.
    const AutoSelectExchangeCommands commands(cataloguesFolder_);
    if (!import) {
        commands.Export(this, lines);
        return;
    }
    // The merge keeps every listed line where it stands.
    if (!commands.Import(this, lines))
        return;
    // Import returned true, so all three lists are replaced, including those that gained nothing;
    // the merged copies are moved because they are not needed again.
    settings_.Lines(List::Directors) = AutoSelectLineList(std::move(lines.directors));
    settings_.Lines(List::Movies) = AutoSelectLineList(std::move(lines.movies));
    settings_.Lines(List::Patterns) = AutoSelectLineList(std::move(lines.patterns));
    // The selections are dropped with the refill, so the buttons must be refreshed afterwards.
    for (const List list : {List::Directors, List::Movies, List::Patterns})
        FillLines(list, std::nullopt);
    RefreshButtons();
}

void CKdAutoSelectDialog::RemoveLine()
{
    const std::optional<List> list = CurrentList();
    if (!list)
        return;
    const int selected = LinesBox(*list).GetSelection();
    // The selection is checked first, so the question is not asked when there is nothing to
    // remove.
    if (selected == wxNOT_FOUND || Ask(dialog_texts::kRemoveLine, kMbYesNo | kMbIconQuestion) != kIdYes)
        return;
    // The index read before the question still holds, because the message box is modal and the
    // list cannot change meanwhile.
    settings_.Lines(*list).Remove(static_cast<std::size_t>(selected));
    FillLines(*list, std::nullopt);
    RefreshButtons();
}

void CKdAutoSelectDialog::ClearLines()
{
    const std::optional<List> list = CurrentList();
    // The question comes even for a list that is already empty; on a tab without lines it is
    // skipped.
    if (!list || Ask(kClearList, kMbYesNo | kMbIconQuestion) != kIdYes)
        return;
    settings_.Lines(*list).Clear();
    FillLines(*list, std::nullopt);
    RefreshButtons();
}

void CKdAutoSelectDialog::OnOK()
{
    // Copies the criteria boxes into the settings; without this step, clicks made since the last
    // mass change would not be stored.
    TakeBoxes();
    if (!settings_.CanStore()) {
        // The categories tab is brought up before the message, so the user returns to the page
        // where the choice is missing. The dialog stays open and the database is not written.
        ShowTab(kCategories);
        Ask(kNoCategory, kMbIconExclamation);
        return;
    }
    {
        // The inner block ends the busy cursor before the dialog closes.
        const wxBusyCursor busy;
        // Store must come before MarkAutoSelection, which is given the festivals, flags and
        // keywords read back from the database.
        settings_.Store(database_, kernel_);
        if (catalogue_ != nullptr)
            catalogue_->MarkAutoSelection(database_.Festivals(), database_.GetAutoSelectFlags(), database_.Keywords());
    }
    EndModal(wxID_OK);
}

XrcLayout CKdAutoSelectDialog::LayoutLookups()
{
    XrcLayout layout {&LoadDialogsXrc, kResource, "wxDialog",
                      {kPages, kAvailableCategories, kChosenCategories, kAvailableTopics, kChosenTopics, kFestivalList,
                       kDirectorLines, kMovieLines, kStringLines, kCategoryToChosen, kCategoryToAvailable,
                       kTopicToChosen, kTopicToAvailable, kSelectAll, kClearMarks, kAdd, kChange, kRemove, kImport,
                       kExport, kClear}};
    // The criteria boxes are added by name from the same table CriteriaBox uses, so a box added
    // there is listed here too. The name pointers remain valid because BoxNames returns a static
    // vector.
    for (const std::string& name : BoxNames())
        layout.controls.push_back(XrcControl<wxCheckBox>(name.c_str()));
    return layout;
}
