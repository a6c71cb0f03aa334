/*
 * Edits a filter through a FilterEditorModel: the constructor fills the controls from the model,
 * and OnOK collects them and has the model store the result in the filter. Moves between the two
 * trees of a page, and changes of patterns, mode and year mode, go to the model at once, and the
 * controls are then refilled from it. The exclude boxes, the title, the years and the honours are
 * read only in OnOK. Positions in the trees and in the model's lists are the same numbers, which
 * is why a tree is rebuilt after each move. The mode decides which of the fixed set of pages have
 * tabs.
 */
#include "dialogs/CKdFilterDialog.h"

#include <algorithm>
#include <optional>

#include <wx/sizer.h>

#include "core/ShowMessageBox.h"
#include "dialogs/CKdInputDialog.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/DialogsXrc.h"
#include "platform/text/Cp1251.h"
#include "ui/WxText.h"

namespace {

using Model = FilterEditorModel;

// An invalid parent gives an invalid child, so the helpers below also work on a tree that has no
// visible root.
wxTreeItemId FirstChild(const wxTreeCtrl& tree, const wxTreeItemId& parent)
{
    wxTreeItemIdValue cookie;
    return parent.IsOk() ? tree.GetFirstChild(parent, cookie) : wxTreeItemId();
}

// The visible root of a tree: the one child of the hidden one.
wxTreeItemId ListRoot(const wxTreeCtrl& tree) { return FirstChild(tree, tree.GetRootItem()); }

// The index of the selected item under the root; none for the root itself.
std::optional<std::size_t> SelectedIndex(const wxTreeCtrl& tree)
{
    const wxTreeItemId selected = tree.GetSelection();
    const wxTreeItemId root = ListRoot(tree);
    if (!selected.IsOk() || !root.IsOk() || tree.GetItemParent(selected) != root)
        return std::nullopt;
    // Fill appends the items in the order of the model's list, so the count of preceding siblings
    // is the index in that list.
    std::size_t index = 0;
    for (wxTreeItemId item = FirstChild(tree, root); item.IsOk() && item != selected; item = tree.GetNextSibling(item))
        ++index;
    return index;
}

// The reverse of SelectedIndex. An index past the end gives an invalid id: with three items, index
// 3 steps off the last one.
wxTreeItemId ItemAt(const wxTreeCtrl& tree, std::size_t index)
{
    wxTreeItemId item = FirstChild(tree, ListRoot(tree));
    for (; item.IsOk() && index > 0; --index)
        item = tree.GetNextSibling(item);
    return item;
}

// Rebuilds the whole tree, so the selection and earlier item ids are lost. An empty list leaves
// just the hidden root, without a visible one.
void Fill(wxTreeCtrl& tree, const std::string& root, const std::vector<Model::Item>& items, const FilterEditorArt& art)
{
    tree.Freeze();
    tree.DeleteAllItems();
    const wxTreeItemId hidden = tree.AddRoot(wxString());
    if (!items.empty()) {
        const wxTreeItemId node = tree.AppendItem(hidden, ToWx(root), FilterEditorArt::kRoot.normal);
        // The visible root shows its other picture when open, and that has to be set both for the
        // plain and for the selected state.
        tree.SetItemImage(node, FilterEditorArt::kRoot.selected, wxTreeItemIcon_Expanded);
        tree.SetItemImage(node, FilterEditorArt::kRoot.selected, wxTreeItemIcon_SelectedExpanded);
        for (const Model::Item& item : items) {
            const FilterEditorArt::Images images = art.Of(item.value);
            tree.AppendItem(node, ToWx(item.text), images.normal, images.selected);
        }
        tree.Expand(node);
    }
    tree.Thaw();
}

wxString Utf8(const char* text) { return wxString::FromUTF8(text); }

} // namespace

// Each box stands for one bit of the model's honours; with ID_1370 and ID_1372 ticked the value is
// 0x01 | 0x08 = 0x09. The bits do not follow the numbers of the controls: ID_1375 has 0x04.
const std::array<CKdFilterDialog::Honour, 5> CKdFilterDialog::kHonourBoxes {{
    {XrcControl<wxCheckBox>("ID_1370"), 0x01},
    {XrcControl<wxCheckBox>("ID_1371"), 0x02},
    {XrcControl<wxCheckBox>("ID_1375"), 0x04},
    {XrcControl<wxCheckBox>("ID_1372"), 0x08},
    {XrcControl<wxCheckBox>("ID_1373"), 0x10},
}};

// The trees and check boxes by their numbers, the labels and arrows, which
// every pair page has, by the page too.
const std::array<CKdFilterDialog::PairPage, 7> CKdFilterDialog::kPairPages {{
    {0, XrcControl<SpacedTreeCtrl>("ID_1100"), XrcControl<SpacedTreeCtrl>("ID_1095"), XrcControl<wxButton>("ID_1076_0"),
     XrcControl<wxButton>("ID_1077_0"), XrcControl<wxStaticText>("ID_1080_0"), XrcControl<wxStaticText>("ID_1081_0"),
     XrcControl<wxCheckBox>("ID_1101")},
    {1, XrcControl<SpacedTreeCtrl>("ID_1083"), XrcControl<SpacedTreeCtrl>("ID_1084"), XrcControl<wxButton>("ID_1076_1"),
     XrcControl<wxButton>("ID_1077_1"), XrcControl<wxStaticText>("ID_1080_1"), XrcControl<wxStaticText>("ID_1081_1"),
     XrcControl<wxCheckBox>("ID_1090")},
    {2, XrcControl<SpacedTreeCtrl>("ID_1078"), XrcControl<SpacedTreeCtrl>("ID_1079"), XrcControl<wxButton>("ID_1076_2"),
     XrcControl<wxButton>("ID_1077_2"), XrcControl<wxStaticText>("ID_1080_2"), XrcControl<wxStaticText>("ID_1081_2"),
     XrcControl<wxCheckBox>("ID_1082")},
    {3, XrcControl<SpacedTreeCtrl>("ID_1085"), XrcControl<SpacedTreeCtrl>("ID_1086"), XrcControl<wxButton>("ID_1076_3"),
     XrcControl<wxButton>("ID_1077_3"), XrcControl<wxStaticText>("ID_1080_3"), XrcControl<wxStaticText>("ID_1081_3"),
     XrcControl<wxCheckBox>("ID_1091")},
    {4, XrcControl<SpacedTreeCtrl>("ID_1087"), XrcControl<SpacedTreeCtrl>("ID_1088"), XrcControl<wxButton>("ID_1076_4"),
     XrcControl<wxButton>("ID_1077_4"), XrcControl<wxStaticText>("ID_1080_4"), XrcControl<wxStaticText>("ID_1081_4"),
     XrcControl<wxCheckBox>("ID_1092")},
    {6, XrcControl<SpacedTreeCtrl>("ID_1094"), XrcControl<SpacedTreeCtrl>("ID_1096"), XrcControl<wxButton>("ID_1076_6"),
     XrcControl<wxButton>("ID_1077_6"), XrcControl<wxStaticText>("ID_1080_6"), XrcControl<wxStaticText>("ID_1081_6"),
     XrcControl<wxCheckBox>("ID_1105")},
    {7, XrcControl<SpacedTreeCtrl>("ID_1103"), XrcControl<SpacedTreeCtrl>("ID_1104"), XrcControl<wxButton>("ID_1076_7"),
     XrcControl<wxButton>("ID_1077_7"), XrcControl<wxStaticText>("ID_1080_7"), XrcControl<wxStaticText>("ID_1081_7"),
     XrcControl<wxCheckBox>("ID_1106")},
}};

// The index is the page number of the model. Pages 5 and 8 have no entry in kPairPages, as they do
// not consist of two trees.
const std::array<XrcControl<wxPanel>, FilterEditorModel::kPageCount> CKdFilterDialog::kPages {
    XrcControl<wxPanel>("ID_PAGE_0"), XrcControl<wxPanel>("ID_PAGE_1"), XrcControl<wxPanel>("ID_PAGE_2"),
    XrcControl<wxPanel>("ID_PAGE_3"), XrcControl<wxPanel>("ID_PAGE_4"), XrcControl<wxPanel>("ID_PAGE_5"),
    XrcControl<wxPanel>("ID_PAGE_6"), XrcControl<wxPanel>("ID_PAGE_7"), XrcControl<wxPanel>("ID_PAGE_8")};

// The filter is kept by reference and must outlive the dialog; this class passes it on for writing
// in OnOK alone.
CKdFilterDialog::CKdFilterDialog(CKdFilter& filter, const CKdKernel* kernel, const CKdBase* database,
                                 bool noColumns, wxWindow* parent)
    : CKdDialog(parent, &LoadDialogsXrc, "dlg_185", dialog_texts::kFiltersHelp), filter_(filter),
      model_(filter, kernel, database, noColumns)
{
    Control(kTitle).ChangeValue(ToWx(model_.title));
    wxChoice& mode = Control(kMode);
    mode.Append(Utf8("Продвинутый (передачи рассматриваются как фильмы)"));
    mode.Append(Utf8("Стандартный (передачи никак не интерпретируются)"));
    // Entry 0 is the advanced mode and entry 1 the standard one; OnModeChange relies on the same
    // order.
    mode.SetSelection(model_.IsAdvanced() ? 0 : 1);
    mode.Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnModeChange(); });

    // The pages are remembered here because BuildTabs takes them out of the notebook and puts back
    // those that the mode needs.
    for (int page = 0; page < Model::kPageCount; ++page)
        pages_[static_cast<std::size_t>(page)] = &Control(kPages[static_cast<std::size_t>(page)]);

    for (const PairPage& pair : kPairPages) {
        const Model::Labels labels = Model::PageLabels(pair.page);
        Control(pair.left).SetLabel(ToWx(labels.left));
        Control(pair.right).SetLabel(ToWx(labels.right));
        // Without columns this page gets no art, and FillPair would dereference the empty pointer.
        // Other code that fills or reads this page therefore asks HasColumns first.
        if (pair.page == Model::kColumns && !model_.HasColumns())
            continue;
        auto& art = arts_[static_cast<std::size_t>(pair.page)];
        art = std::make_unique<FilterEditorArt>(pair.page, kernel);
        Control(pair.available).SetImageList(&art->GetList());
        Control(pair.chosen).SetImageList(&art->GetList());
        FillPair(pair);
        // On the page of columns the check box means hiding channels automatically; on the other
        // pages it turns the choice into an exclusion.
        Control(pair.check).SetValue(pair.page == Model::kColumns ? model_.autoHideChannels
                                                                  : model_.GetExclude(pair.page));
        // The handlers may keep a reference to the pair because kPairPages is static and outlives
        // the dialog.
        Control(pair.available).Bind(wxEVT_TREE_SEL_CHANGED, [this, &pair](wxTreeEvent&) { UpdatePairButtons(pair); });
        Control(pair.chosen).Bind(wxEVT_TREE_SEL_CHANGED, [this, &pair](wxTreeEvent&) { UpdatePairButtons(pair); });
        Control(pair.choose).Bind(wxEVT_BUTTON, [this, &pair](wxCommandEvent&) { Move(pair, true); });
        Control(pair.back).Bind(wxEVT_BUTTON, [this, &pair](wxCommandEvent&) { Move(pair, false); });
    }
    // These need no check for columns: without them the tree stays empty, and MoveColumn returns
    // when it finds no selection.
    Control(kColumnUp).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveColumn(false); });
    Control(kColumnDown).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveColumn(true); });

    Control(kPatternsLabel).SetLabel(ToWx(Model::PageLabels(Model::kText).left));
    Control(kExcludePatterns).SetValue(model_.GetExclude(Model::kText));
    FillPatterns();
    Control(kPatterns).Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        // The model keeps the selected pattern, and the buttons, editing and removal go by it
        // rather than by the list box.
        model_.SelectPattern(Control(kPatterns).GetSelection());
        UpdatePatternButtons();
    });
    Control(kAddPattern).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditPattern(true); });
    Control(kEditPattern).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditPattern(false); });
    Control(kRemovePattern).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemovePattern(); });

    // One index links the edit, its text, the radio button and the year mode, so the values of
    // YearMode must follow the order of kYearModes.
    for (std::size_t i = 0; i < kYears.size(); ++i) {
        Control(kYears[i]).ChangeValue(ToWx(model_.yearTexts[i]));
        const auto yearMode = static_cast<Model::YearMode>(i);
        Control(kYearModes[i]).SetValue(model_.yearMode == yearMode);
        Control(kYearModes[i]).Bind(wxEVT_RADIOBUTTON, [this, yearMode](wxCommandEvent&) { OnYearMode(yearMode); });
    }
    // Setting a radio button from code sends no event, so the edits that suit the mode are enabled
    // by a direct call.
    OnYearMode(model_.yearMode);
    for (const Honour& honour : kHonourBoxes)
        Control(honour.box).SetValue((model_.honours & honour.bit) != 0);
    Control(kHonours).Show(model_.HasColumns());

    // Sized for the largest page, so that the pages of either mode fit.
    wxSize largest;
    for (const wxWindow* page : pages_)
        largest.IncTo(page->GetBestSize());
    Control(kTabs).SetMinSize(Control(kTabs).CalcSizeFromPage(largest));
    BuildTabs();
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
}

CKdFilterDialog::~CKdFilterDialog()
{
    // Pages whose tabs are away are no longer the notebook's pages: give
    // them back so that they go with it.
    for (const PairPage& pair : kPairPages) {
        // The image lists belong to arts_, which is destroyed before the tree windows are.
        Control(pair.available).SetImageList(nullptr);
        Control(pair.chosen).SetImageList(nullptr);
    }
    wxNotebook& tabs = Control(kTabs);
    for (wxWindow* page : pages_) {
        if (tabs.FindPage(page) == wxNOT_FOUND)
            tabs.AddPage(page, wxString());
    }
}

// True means that the user confirmed and the model accepted the values; otherwise Store has not
// succeeded.
bool CKdFilterDialog::Edit(CKdFilter& filter, const CKdKernel* kernel, const CKdBase* database, bool noColumns,
                           wxWindow* parent)
{
    CKdFilterDialog dialog(filter, kernel, database, noColumns, parent);
    return dialog.ShowModal() == wxID_OK;
}

void CKdFilterDialog::BuildTabs()
{
    wxNotebook& tabs = Control(kTabs);
    // RemovePage takes the tab away but keeps the window, whereas DeletePage would destroy a page
    // that pages_ still points to. Index 0 is removed each time because the remaining pages move
    // up.
    while (tabs.GetPageCount() > 0)
        tabs.RemovePage(0);
    const std::vector<std::string> titles = model_.TabTitles();
    for (int tab = 0; tab < static_cast<int>(titles.size()); ++tab)
        tabs.AddPage(pages_[static_cast<std::size_t>(model_.PageOfTab(tab))], ToWx(titles[static_cast<std::size_t>(tab)]));
    // A page without a tab is still a child window, so it has to be hidden explicitly.
    for (int page = 0; page < Model::kPageCount; ++page)
        pages_[static_cast<std::size_t>(page)]->Show(model_.TabOfPage(page) >= 0);
    tabs.SetSelection(0);
}

// Both trees lose their selection here, so callers that want an item selected must do it
// afterwards. The art of the page must exist already.
void CKdFilterDialog::FillPair(const PairPage& pair)
{
    const Model::Pair& lists = model_.GetPair(pair.page);
    const std::string root = Model::RootText(pair.page);
    const FilterEditorArt& art = *arts_[static_cast<std::size_t>(pair.page)];
    Fill(Control(pair.available), root, lists.available, art);
    Fill(Control(pair.chosen), root, lists.chosen, art);
    UpdatePairButtons(pair);
}

void CKdFilterDialog::UpdatePairButtons(const PairPage& pair)
{
    // The visible root can be selected but not moved; SelectedIndex gives nothing for it, which
    // disables the arrow.
    Control(pair.choose).Enable(SelectedIndex(Control(pair.available)).has_value());
    const std::optional<std::size_t> chosen = SelectedIndex(Control(pair.chosen));
    Control(pair.back).Enable(chosen.has_value());
    if (pair.page == Model::kColumns) {
        const std::size_t count = model_.GetPair(Model::kColumns).chosen.size();
        // A column moves only inside the list: of three chosen columns, index 0 can only go down,
        // and index 2 only up, because 2 + 1 is not below 3.
        Control(kColumnUp).Enable(chosen && *chosen > 0);
        Control(kColumnDown).Enable(chosen && *chosen + 1 < count);
    }
}

// Moves the selected item to the other list: to the chosen ones if choose is set, back otherwise.
// The model returns the position the item got there, or nothing, in which case the trees stay as
// they are.
void CKdFilterDialog::Move(const PairPage& pair, bool choose)
{
    wxTreeCtrl& from = Control(choose ? pair.available : pair.chosen);
    const std::optional<std::size_t> index = SelectedIndex(from);
    if (!index)
        return;
    const std::optional<std::size_t> at = choose ? model_.Choose(pair.page, *index) : model_.Unchoose(pair.page, *index);
    if (!at)
        return;
    FillPair(pair);
    // The next item of the list it left stays at hand for the next move.
    const std::size_t left = (choose ? model_.GetPair(pair.page).available : model_.GetPair(pair.page).chosen).size();
    // The index is limited to the new last item. Taking index 3 out of four leaves three, and
    // min(3, 2) selects index 2; taking out index 1 selects the item that moved up to 1. An
    // emptied list gets no selection.
    if (left > 0)
        from.SelectItem(ItemAt(from, std::min(*index, left - 1)));
    wxTreeCtrl& to = Control(choose ? pair.chosen : pair.available);
    // Item ids from before FillPair are no longer valid, so the moved item is found by its new
    // position.
    const wxTreeItemId moved = ItemAt(to, *at);
    to.SelectItem(moved);
    to.EnsureVisible(moved);
    UpdatePairButtons(pair);
}

void CKdFilterDialog::MoveColumn(bool down)
{
    // The first entry of kPairPages has to stay the page of columns; OnModeChange and OnOK count
    // on it too.
    const PairPage& pair = kPairPages.front();
    wxTreeCtrl& chosen = Control(pair.chosen);
    const std::optional<std::size_t> index = SelectedIndex(chosen);
    if (!index)
        return;
    const std::optional<std::size_t> at = model_.MoveColumn(*index, down);
    if (!at)
        return;
    // The refill drops the selection. Selecting the column at its new place lets the user press
    // the same arrow again.
    FillPair(pair);
    const wxTreeItemId moved = ItemAt(chosen, *at);
    chosen.SelectItem(moved);
    chosen.EnsureVisible(moved);
    UpdatePairButtons(pair);
}

void CKdFilterDialog::OnModeChange()
{
    const bool advanced = Control(kMode).GetSelection() == 0;
    // Choosing the current mode again must not rebuild the tabs, which would bring the first page
    // to the front.
    if (advanced == model_.IsAdvanced())
        return;
    // The model changes first, because BuildTabs takes the titles and the pages from it.
    model_.SetAdvanced(advanced);
    BuildTabs();
    // Of the pair pages only the one with columns is filled again after a change of mode; the
    // trees of the others stay as they are.
    if (model_.HasColumns())
        FillPair(kPairPages.front());
}

// Serves both the radio buttons and the constructor. Disabled edits keep their text, and OnOK
// reads it as well.
void CKdFilterDialog::OnYearMode(Model::YearMode mode)
{
    model_.yearMode = mode;
    const std::array<bool, 4> enabled = Model::EnabledYearEdits(mode);
    for (std::size_t i = 0; i < kYears.size(); ++i)
        Control(kYears[i]).Enable(enabled[i]);
}

void CKdFilterDialog::FillPatterns()
{
    wxListBox& lines = Control(kPatterns);
    lines.Clear();
    for (const std::string& pattern : model_.Patterns())
        lines.Append(ToWx(pattern));
    // Clearing the list box drops its own selection, so it is restored from the model, where a
    // negative number means none.
    if (model_.GetPatternSelection() >= 0)
        lines.SetSelection(model_.GetPatternSelection());
    UpdatePatternButtons();
}

void CKdFilterDialog::UpdatePatternButtons()
{
    const bool selected = model_.GetPatternSelection() >= 0;
    Control(kEditPattern).Enable(selected);
    Control(kRemovePattern).Enable(selected);
}

// Adding starts with an empty text and editing with the selected pattern, which must exist.
// Cancelling the input leaves the model unchanged.
void CKdFilterDialog::EditPattern(bool add)
{
    const int selection = model_.GetPatternSelection();
    if (!add && selection < 0)
        return;
    const dialog_texts::InputTexts& texts = add ? dialog_texts::kAddPattern : dialog_texts::kEditPattern;
    CKdInputDialog input(texts.caption, texts.prompt, texts.button,
                         add ? std::string() : model_.Patterns()[static_cast<std::size_t>(selection)], this);
    if (input.ShowModal() != wxID_OK)
        return;
    if (add)
        model_.AddPattern(input.GetValue());
    else
        model_.ReplacePattern(input.GetValue());
    FillPatterns();
}

void CKdFilterDialog::RemovePattern()
{
    if (model_.GetPatternSelection() < 0)
        return;
    if (ShowMessageBox(kd::Utf8ToCp1251("Образец будет удалён из списка. Продолжать?"), kMbYesNo | kMbIconQuestion) !=
        kIdYes)
        return;
    // The model removes its own selected pattern; the refill then shows whichever selection it has
    // left.
    model_.RemovePattern();
    FillPatterns();
}

// Collects everything into the model before Store judges it. After a refusal the dialog stays open
// with the entered values, so the user can correct them and try again.
void CKdFilterDialog::OnOK()
{
    model_.title = FromWx(Control(kTitle).GetValue());
    for (const PairPage& pair : kPairPages) {
        if (pair.page != Model::kColumns)
            model_.SetExclude(pair.page, Control(pair.check).GetValue());
    }
    // Without columns the constructor did not set this box, so reading it would overwrite the
    // loaded value with a meaningless one. The honours below are skipped for the same condition,
    // as their boxes are hidden.
    if (model_.HasColumns())
        model_.autoHideChannels = Control(kPairPages.front().check).GetValue();
    model_.SetExclude(Model::kText, Control(kExcludePatterns).GetValue());
    for (std::size_t i = 0; i < kYears.size(); ++i)
        model_.yearTexts[i] = FromWx(Control(kYears[i]).GetValue());
    if (model_.HasColumns()) {
        // The value is built up from zero, so a box that was cleared also clears its bit.
        model_.honours = 0;
        for (const Honour& honour : kHonourBoxes)
            model_.honours |= Control(honour.box).GetValue() ? honour.bit : 0;
    }

    const std::optional<Model::Refusal> refusal = model_.Store(filter_);
    if (!refusal) {
        EndDialog(wxID_OK);
        return;
    }
    if (refusal->kind == Model::Refusal::kNoTitle) {
        // The missing title is handled apart from the years because its edit lies outside the
        // pages and needs no tab to be selected.
        ShowMessageBox(kd::Utf8ToCp1251("Необходимо указать название фильтра!"), kMbIconExclamation);
        Control(kTitle).SetFocus();
        return;
    }
    ShowMessageBox(kd::Utf8ToCp1251("Необходимо указать корректный год!"), kMbIconExclamation);
    // The standard mode has no page of years to bring up.
    const int tab = model_.TabOfPage(Model::kAdditional);
    if (tab < 0)
        return;
    // The tab is selected first, since an edit on a hidden page cannot take the focus. The
    // refusal's edit is an index into kYears.
    Control(kTabs).SetSelection(static_cast<std::size_t>(tab));
    Control(kYears[static_cast<std::size_t>(refusal->edit)]).SetFocus();
}

XrcLayout CKdFilterDialog::LayoutLookups()
{
    XrcLayout layout {&LoadDialogsXrc, "dlg_185", "wxDialog",
                      {kTitle, kMode, kTabs, kColumnUp, kColumnDown, kPatterns, kAddPattern, kEditPattern,
                       kRemovePattern, kExcludePatterns, kPatternsLabel, kHonours}};
    // The lists are built from the same tables that the constructor walks, so a control added to a
    // table is listed here too.
    for (const PairPage& pair : kPairPages)
        layout.controls.insert(layout.controls.end(),
                               {pair.available, pair.chosen, pair.choose, pair.back, pair.left, pair.right, pair.check});
    for (std::size_t i = 0; i < kYears.size(); ++i)
        layout.controls.insert(layout.controls.end(), {kYearModes[i], kYears[i]});
    for (const Honour& honour : kHonourBoxes)
        layout.controls.push_back(honour.box);
    for (const auto& page : kPages)
        layout.controls.push_back(page);
    return layout;
}
