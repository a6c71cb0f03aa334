/*
 * Fills the navigation tree for the current tab and turns the selected node into a request to the
 * grid and into the state of the dates bar. Commands and tab events set tab_, then FillTree
 * rebuilds the nodes and selects one; the selection event leads to ShowSelectedProgrammes. In view
 * modes other than 0 the tree belongs to a CatalogueTree, to which events are passed on. Attach
 * must come before OnInitialUpdate, since without a host there is no database to fill from.
 * filledTab_ names the tab whose nodes the tree holds and may lag behind tab_ until the next fill.
 */
#include "views/logic/NavigationTree.h"

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/CKdUnit.h"
#include "core/ShowMessageBox.h"
#include "core/TvDate.h"
#include "platform/text/Cp1251.h"
#include "views/logic/BusyGuard.h"
#include "views/logic/CKdFilter.h"
#include "views/logic/DatesBar.h"
#include "views/logic/GridHost.h"
#include "views/logic/ProgrammeNodeMatch.h"
#include "views/logic/ProgrammeSearchTexts.h"
#include "views/logic/ProgrammeTreeFill.h"
#include "views/logic/ProgrammeTreeTabs.h"
#include "views/logic/TreeFillGuard.h"
#include "views/logic/TreeGrid.h"
#include "views/logic/TreeGridRequest.h"
#include "views/logic/TreeSelectionCarry.h"

namespace {

using Tabs = ProgrammeTreeTabs;

// On these tabs the channels hang directly under the first top-level node, with no weeks or days
// between.
bool IsRootTab(int tab) { return tab == Tabs::kNow || tab == Tabs::kToday; }


} // namespace

NavigationTree::NavigationTree(TreeWidget& tree, kd::SettingsStore& settings) : tree_(tree), settings_(settings) {}

NavigationTree::~NavigationTree() = default;

// Built on demand for the encyclopedia the host has now, and built anew when the host returns
// another one. Without a catalogue grid nothing is built and catalogueOf_ stays null, so the next
// call tries again.
CatalogueTree* NavigationTree::GetCatalogueTree()
{
    CKdCatalogue* catalogue = host_ == nullptr ? nullptr : host_->GetEncyclopedia();
    if (catalogue != catalogueOf_) {
        catalogue_ = catalogue == nullptr || catalogueGrid_ == nullptr
                         ? nullptr
                         : std::make_unique<CatalogueTree>(tree_, *catalogue, *catalogueGrid_);
        catalogueOf_ = catalogue_ ? catalogue : nullptr;
    }
    // Mode 0 yields null although the object is kept, so callers can take null as having no
    // encyclopedia tree to drive.
    return ViewMode() == 0 ? nullptr : catalogue_.get();
}

void NavigationTree::SwitchMode(const CatalogueTree::Request& request)
{
    if (ViewMode() == 0) {
        SwitchMode(std::nullopt);
        return;
    }
    // Must be read before the catalogue refills the tree. A path already saved is kept, so going
    // from one encyclopedia mode to another does not overwrite the programme path.
    if (savedPath_.empty())
        savedPath_ = TreeSelectionCarry::PathTexts(tree_, tree_.GetSelection());
    CatalogueTree* catalogue = GetCatalogueTree();
    if (catalogue == nullptr) {
        SwitchMode(std::nullopt);
        return;
    }
    const BusyGuard busy(host_);
    catalogue->SwitchMode(ViewMode(), request);
    tree_.FocusTabs();
}

void NavigationTree::OnItemExpanding(TreeNode node)
{
    if (CatalogueTree* catalogue = GetCatalogueTree()) {
        const BusyGuard busy(host_);
        catalogue->OnExpanding(node);
    }
}

bool NavigationTree::FindInEncyclopedia(const std::string& text)
{
    CatalogueTree* catalogue = GetCatalogueTree();
    if (catalogue == nullptr)
        return false;
    if (text.size() < 2) {
        ShowMessageBox(kd::Utf8ToCp1251("Необходимо задать образец поиска, длиной не менее два символа!"), kMbIconInformation);
        return false;
    }
    const BusyGuard busy(host_);
    return catalogue->Find(text);
}

bool NavigationTree::IsOnSearchTab() const
{
    const int tab = tree_.GetSelectedTab();
    switch (ViewMode()) {
    case CatalogueTree::kPersons:
    case CatalogueTree::kCompanies: return tab == 2;
    case CatalogueTree::kFilms: return tab == 5;
    default: return false;
    }
}

std::string NavigationTree::GetCatalogueSearchText()
{
    const CatalogueTree* catalogue = GetCatalogueTree();
    return catalogue == nullptr ? std::string() : catalogue->GetSearchText();
}

// The pointers are borrowed. Each may be null, and the methods test them before use.
void NavigationTree::Attach(GridHost* host, TreeGrid* grid, DatesBar* bar)
{
    host_ = host;
    grid_ = grid;
    bar_ = bar;
}

int NavigationTree::ViewMode() const { return host_ == nullptr ? 0 : host_->GetViewMode(); }

// A result other than null implies a host, which FillProgrammes and RefreshAfterMerge rely on when
// they call host_ directly.
CKdBase* NavigationTree::Database() const { return host_ == nullptr ? nullptr : host_->GetDatabase(); }

void NavigationTree::SelectTab(int tab)
{
    tab_ = tab;
    tree_.SelectTab(tab);
}

// ---- set-up and rebuilds ----

void NavigationTree::OnInitialUpdate()
{
    tree_.SetTabs(Tabs::Titles());
    const std::int32_t stored = settings_.GetNumber(kGeneralSection, kTreeViewModeName, Tabs::kNow);
    // A stored number that is no known tab falls back to kNow.
    SelectTab(Tabs::IsKnown(stored) ? stored : Tabs::kNow);
    CopyChannelLists();
    tree_.RebuildImageList();
    // Before the fill, which hides ended programmes by them.
    LoadSettings();
    filledTab_ = -1;
    FillTree(true);
    if (const CKdBase* database = Database(); database != nullptr && bar_ != nullptr) {
        bar_->FillWeeks(*database);
        bar_->FillChannels({});
    }
    datesToolBarOn_ = settings_.GetNumber(kGeneralSection, kDatesToolBarOnName, 0) != 0;
    // From here on SaveTreeMode may write; before, tab_ could still hold a value not read from the
    // settings.
    firstUpdate_ = false;
}

void NavigationTree::CopyChannelLists()
{
    entries_.Rebuild(Database());
    std::vector<std::uint16_t> ids;
    if (const CKdKernel* kernel = host_ == nullptr ? nullptr : host_->GetKernel()) {
        for (const auto& channel : kernel->GetChannels())
            ids.push_back(channel->GetId());
    }
    kernelChannels_.Rebuild(ids);
}

void NavigationTree::LoadSettings()
{
    // Nothing is redrawn: fullWeekInGrid_ counts from the next ShowSelectedProgrammes,
    // hideArchive_ from the next fill or refresh.
    fullWeekInGrid_ = settings_.GetNumber(kGridSection, kFullWeekInGridName, 0) != 0;
    hideArchive_ = settings_.GetNumber(kGridSection, kHideArchiveName, 0) != 0;
}

void NavigationTree::SaveTreeMode()
{
    if (!firstUpdate_)
        settings_.SetNumber(kGeneralSection, kTreeViewModeName, tab_);
}

void NavigationTree::FillTree(bool selectNothing)
{
    const BusyGuard busy(host_);
    if (ViewMode() == 0) {
        FillProgrammes(selectNothing);
        return;
    }
    // The encyclopedia modes have trees of their own.
    const TreeFillGuard fill(tree_, ready_);
    tree_.DeleteAll();
    // Keeps a later programme fill from reading encyclopedia nodes as if they belonged to a
    // programme tab.
    filledTab_ = -1;
}

void NavigationTree::FillProgrammes(bool selectNothing)
{
    const int from = filledTab_;
    const int to = tab_;
    const std::time_t today = GetToday();
    // Has to run before DeleteAll, as it reads the old nodes; the carried levels then serve to
    // find the matching node on the new tab.
    const std::vector<TreeSelectionCarry::Level> levels =
        Tabs::IsKnown(from) ? TreeSelectionCarry::Collect(tree_, from, to, today) : std::vector<TreeSelectionCarry::Level> {};
    {
        // The block ends the guard before a node is selected, since OnTreeSelChanged ignores
        // events while ready_ is false.
        const TreeFillGuard fill(tree_, ready_);
        tree_.DeleteAll();
        filledTab_ = to;
        if (CKdBase* database = Database()) {
            const ProgrammeTreeFill::Context context {*database, entries_, kernelChannels_, CurrentTime(), today,
                                                      host_->GetNowRanges().after, hideArchive_};
            ProgrammeTreeFill builder(tree_, context);
            switch (to) {
            case Tabs::kNow: builder.FillNow(); break;
            case Tabs::kToday: builder.FillToday(); break;
            case Tabs::kByDays: builder.FillByDays(); break;
            default: builder.FillByChannels(); break;
            }
        }
    }
    // The caller picks the node itself. A saved path stays saved for the next fill.
    if (selectNothing)
        return;
    if (!savedPath_.empty()) {
        RestoreSelectedPath();
        return;
    }
    TreeNode node;
    if (!IsRootTab(to))
        node = TreeSelectionCarry::Find(tree_, from, to, levels);
    SelectOrEmpty(node.IsOk() ? node : FirstTopLevel());
}

void NavigationTree::RestoreSelectedPath()
{
    const TreeNode node = TreeSelectionCarry::FindPath(tree_, savedPath_);
    // Cleared so that it is used once and the next departure can save a new one.
    savedPath_.clear();
    SelectOrEmpty(node.IsOk() ? node : FirstTopLevel());
}

// Called after the host has changed its view mode. Mode 0 restores the programme tabs and opens
// the bookmark's tab or, without a known one, the tab last used; other modes end with an empty
// tree and no tabs.
void NavigationTree::SwitchMode(std::optional<int> bookmarkTab)
{
    const int mode = ViewMode();
    searchText_.clear();
    tree_.SetTabs({});
    if (mode != 0 && savedPath_.empty())
        savedPath_ = TreeSelectionCarry::PathTexts(tree_, tree_.GetSelection());
    if (mode == 0) {
        tree_.SetTabs(Tabs::Titles());
        SelectTab(bookmarkTab && Tabs::IsKnown(*bookmarkTab) ? *bookmarkTab : tab_);
    }
    FillTree(false);
    tree_.FocusTabs();
}

void NavigationTree::OnChannelsChanged()
{
    CopyChannelLists();
    tree_.RebuildImageList();
    if (ViewMode() == 0)
        FillTree(false);
}

// Updates the tree for the merged units instead of deleting all its nodes, then shows the selected
// node's programmes again.
void NavigationTree::RefreshAfterMerge(const std::vector<CKdUnit*>& touched)
{
    CKdBase* database = Database();
    if (database != nullptr && bar_ != nullptr)
        bar_->FillWeeks(*database);
    if (ViewMode() != 0 || database == nullptr)
        return;
    const BusyGuard busy(host_);
    {
        const TreeFillGuard fill(tree_, ready_);
        const bool hadNodes = !tree_.IsEmpty();
        const ProgrammeTreeFill::Context context {*database, entries_, kernelChannels_, CurrentTime(), GetToday(),
                                                  host_->GetNowRanges().after, hideArchive_};
        ProgrammeTreeFill builder(tree_, context);
        switch (tab_) {
        case Tabs::kNow: builder.RefreshNow(touched); break;
        case Tabs::kToday: builder.RefreshToday(touched); break;
        case Tabs::kByDays: builder.RefreshByDays(touched); break;
        default: builder.RefreshByChannels(touched); break;
        }
        filledTab_ = tab_;
        if (!hadNodes && !tree_.IsEmpty()) {
            tree_.Select(FirstTopLevel());
            if (IsRootTab(tab_))
                tree_.Expand(FirstTopLevel());
        }
        if (IsRootTab(tab_))
            FillChannelBox(FirstTopLevel());
    }
    // The selected node may be the same while its programmes are new, so the grid is refilled
    // without waiting for a selection event.
    ShowSelectedProgrammes();
}

// ---- showing the selection ----

void NavigationTree::ShowEmptyList()
{
    if (grid_ != nullptr)
        grid_->ShowProgrammes(0, 0, TreeGrid::kEmpty);
}

// Without a node no selection event would come, and the grid would keep its old rows.
void NavigationTree::SelectOrEmpty(TreeNode node)
{
    if (node.IsOk())
        tree_.Select(node);
    else
        ShowEmptyList();
}

// Selecting the node that is already selected is not relied on to refill the grid, so that case
// calls the refill itself.
void NavigationTree::SelectAndShow(TreeNode node)
{
    if (tree_.GetSelection() == node)
        ShowSelectedProgrammes();
    else
        tree_.Select(node);
}

void NavigationTree::ShowSelectedProgrammes()
{
    // Reset first, so that an early return leaves no day or channel of the previous node behind.
    weekdays_.fill(false);
    selectedDay_ = 0;
    selectedChannel_ = 0;
    const TreeNode node = tree_.GetSelection();
    if (!node.IsOk()) {
        ShowEmptyList();
        return;
    }
    const TreeNode parent = tree_.GetParent(node);
    // Depth counts from 1 at the top. Node data is passed raw, and the request decides by tab and
    // depth what it means; 0 stands for a missing parent.
    const TreeGridRequest request = TreeGridRequest::For(
        tab_, tree_.GetDepth(node), tree_.GetData(node), tree_.GetData(tree_.GetTopAncestor(node)),
        parent.IsOk() ? tree_.GetData(parent) : 0, fullWeekInGrid_, GetToday());
    if (grid_ != nullptr)
        grid_->ShowProgrammes(request.channel, request.date, request.kind);
    selectedDay_ = request.selectedDay;
    selectedChannel_ = request.selectedChannel;
    if (tab_ == Tabs::kByChannels)
        return;
    if (request.week != 0)
        MarkWeekdays(request.week);
    if (request.channels == TreeGridRequest::ChannelBox::NodeChildren)
        FillChannelBox(node);
    else if (request.channels == TreeGridRequest::ChannelBox::ParentChildren)
        FillChannelBox(parent);
    if (bar_ != nullptr) {
        bar_->SelectChannel(selectedChannel_);
        bar_->SelectWeek(request.week != 0 ? request.week : selectedDay_);
    }
}

void NavigationTree::MarkWeekdays(std::time_t monday)
{
    const CKdBase* database = Database();
    if (database == nullptr)
        return;
    const std::time_t sunday = AddDays(monday, 6);
    for (const auto& unit : database->Units()) {
        // Slot 1 is Sunday and slot 2 Monday, the numbering HasWeekday takes; a unit without
        // topics marks nothing.
        if (unit->GetDay() >= monday && unit->GetDay() <= sunday && !unit->Topics().empty())
            weekdays_[static_cast<std::size_t>(WeekdayOf(unit->GetDay()) + 1)] = true;
    }
}

void NavigationTree::FillChannelBox(TreeNode parent)
{
    const CKdBase* database = Database();
    if (database == nullptr || bar_ == nullptr || !parent.IsOk())
        return;
    std::vector<const CKdLocale*> entries;
    for (TreeNode child = tree_.GetFirstChild(parent); child.IsOk(); child = tree_.GetNextSibling(child)) {
        // On the nodes passed here the children carry channel ids; ids without an entry in the
        // database are left out of the box.
        if (const CKdLocale* entry = entries_.Find(*database, static_cast<std::uint16_t>(tree_.GetData(child))))
            entries.push_back(entry);
    }
    bar_->FillChannels(entries);
}

NavigationTree::Place NavigationTree::GetPlace()
{
    if (const CatalogueTree* catalogue = GetCatalogueTree()) {
        CatalogueTree::Place shown = catalogue->GetPlace();
        return {shown.tab, std::move(shown.pattern), std::move(shown.texts), std::move(shown.values)};
    }
    Place place;
    place.tab = tree_.GetSelectedTab();
    place.pattern = searchText_;
    // Runs from the selected node up to its top-level ancestor, so index 0 is the selection and
    // both lists stay parallel.
    for (TreeNode node = tree_.GetSelection(); node.IsOk(); node = tree_.GetParent(node)) {
        place.texts.push_back(tree_.GetText(node));
        place.values.push_back(tree_.GetData(node));
    }
    return place;
}

// ---- the window's events ----

void NavigationTree::OnTreeSelChanged()
{
    if (!ready_)
        return;
    if (ViewMode() == 0) {
        ShowSelectedProgrammes();
        if (!datesToolBarOn_)
            tree_.FocusTree();
        return;
    }
    if (CatalogueTree* catalogue = GetCatalogueTree())
        catalogue->OnSelChanged();
}

void NavigationTree::OnTabChanged(int index)
{
    // Here the index counts the encyclopedia's tabs and must not reach tab_, which remembers the
    // programme tab for the return.
    if (ViewMode() != 0) {
        if (CatalogueTree* catalogue = GetCatalogueTree()) {
            const BusyGuard busy(host_);
            catalogue->OnTabChanged(index);
        }
        return;
    }
    if (ViewMode() != 0 || !Tabs::IsKnown(index))
        return;
    tab_ = index;
    FillTree(false);
    if (tree_.IsEmpty())
        tree_.FocusTabs();
    else
        tree_.FocusTree();
}

// ---- commands ----

void NavigationTree::OnNow()
{
    if (ViewMode() != 0 || tree_.GetSelectedTab() == Tabs::kNow)
        return;
    SelectTab(Tabs::kNow);
    FillTree(false);
}

void NavigationTree::OnToday()
{
    if (ViewMode() != 0 || tree_.GetSelectedTab() == Tabs::kToday)
        return;
    SelectTab(Tabs::kToday);
    FillTree(false);
}

// Weekday 1 is Sunday and 7 Saturday; 0 keeps the weekday of the selected day, or today's without
// one; -1 stays on the current tab and goes by the bar's week and channel.
void NavigationTree::SelectWeekday(int weekday)
{
    if (ViewMode() != 0)
        return;
    std::time_t week = 0;
    std::uint16_t channel = 0;
    if (bar_ != nullptr)
        bar_->GetWeekAndChannel(week, channel);
    const std::time_t today = GetToday();
    std::time_t day = 0;
    if (weekday != -1) {
        if (tab_ != Tabs::kByDays) {
            SelectTab(Tabs::kByDays);
            FillTree(true);
            if (tree_.IsEmpty())
                ShowEmptyList();
        }
        int target = weekday;
        if (target == 0)
            target = WeekdayOf(selectedDay_ != 0 ? selectedDay_ : today) + 1;
        // The week is given by its Monday: target 2 gives it unchanged, 4 adds two days, and
        // Sunday closes the week with six.
        day = target == 1 ? AddDays(week, 6) : AddDays(week, target - 2);
    } else {
        day = tab_ == Tabs::kByDays ? selectedDay_ : today;
    }

    if (tree_.IsEmpty())
        return;
    if (IsRootTab(tab_)) {
        const TreeNode root = FirstTopLevel();
        TreeNode node = channel == 0 ? root : tree_.FindChildByData(root, channel);
        // A channel missing from the tab falls back to the last child, then to the root.
        if (!node.IsOk())
            node = tree_.GetLastChild(root);
        tree_.Select(node.IsOk() ? node : root);
        return;
    }
    if (tab_ == Tabs::kByChannels) {
        tree_.Select(FirstTopLevel());
        return;
    }
    const TreeNode weekNode = tree_.FindChildByData(TreeNode(), week);
    if (!weekNode.IsOk()) {
        tree_.Select(FirstTopLevel());
        return;
    }
    TreeNode dayNode = tree_.FindChildByData(weekNode, day);
    // A missing day becomes the last one of the week; a week without days is selected itself.
    if (!dayNode.IsOk())
        dayNode = tree_.GetLastChild(weekNode);
    if (!dayNode.IsOk()) {
        tree_.Select(weekNode);
        return;
    }
    const TreeNode node = channel == 0 ? dayNode : tree_.FindChildByData(dayNode, channel);
    tree_.Select(node.IsOk() ? node : dayNode);
}

bool NavigationTree::HasWeekday(int weekday) const
{
    return weekday >= 1 && weekday <= 7 && weekdays_[static_cast<std::size_t>(weekday)];
}

bool NavigationTree::IsSelectedWeekday(int weekday) const
{
    return selectedDay_ != 0 && WeekdayOf(selectedDay_) + 1 == weekday;
}

void NavigationTree::SetDatesToolBar(bool on)
{
    if (on == datesToolBarOn_)
        return;
    datesToolBarOn_ = on;
    // The channels tab does not update the bar, so the days tab takes its place.
    if (on && tab_ == Tabs::kByChannels && ViewMode() == 0) {
        SelectTab(Tabs::kByDays);
        FillTree(false);
    }
}

void NavigationTree::SelectToday()
{
    if (tab_ == Tabs::kByDays) {
        SelectDay(GetToday(), false);
        return;
    }
    if (!tree_.IsEmpty())
        tree_.Select(FirstTopLevel());
}

void NavigationTree::SelectDay(std::time_t day, bool switchTab)
{
    if (switchTab) {
        // Set before SwitchMode, which opens tab_ when it gets no bookmark. Day 0 means the kToday
        // tab.
        tab_ = day != 0 ? Tabs::kByDays : Tabs::kToday;
        SwitchMode(std::nullopt);
    }
    if (day != 0 && tab_ == Tabs::kByDays) {
        for (TreeNode week = FirstTopLevel(); week.IsOk(); week = tree_.GetNextSibling(week)) {
            const TreeNode node = tree_.FindChildByData(week, day);
            if (node.IsOk()) {
                tree_.Select(node);
                return;
            }
        }
        return;
    }
    if (!tree_.IsEmpty())
        tree_.Select(FirstTopLevel());
}

// Moves to the next or previous node of the same depth, crossing parents where needed. False means
// nothing is selected or the end is reached.
bool NavigationTree::SelectNeighbour(bool next)
{
    const auto sibling = [this, next](TreeNode node) {
        return next ? tree_.GetNextSibling(node) : tree_.GetPreviousSibling(node);
    };
    const auto child = [this, next](TreeNode node) {
        return next ? tree_.GetFirstChild(node) : tree_.GetLastChild(node);
    };
    TreeNode node = tree_.GetSelection();
    if (!node.IsOk())
        return false;
    int climbed = 0;
    // From the last channel of a day, going forward climbs one level to the day, steps to the next
    // day and descends one level to its first channel.
    while (node.IsOk() && !sibling(node).IsOk()) {
        node = tree_.GetParent(node);
        ++climbed;
    }
    if (!node.IsOk())
        return false;
    node = sibling(node);
    for (; climbed > 0 && child(node).IsOk(); --climbed)
        node = child(node);
    tree_.Select(node);
    return true;
}

void NavigationTree::SwitchToDays()
{
    if (ViewMode() != 0 || !IsRootTab(tab_))
        return;
    SelectTab(Tabs::kByDays);
    FillTree(false);
}

// ---- the programme search ----

TreeNode NavigationTree::NeighbourOnSecondLevel(TreeNode node, bool next) const
{
    const auto sibling = [this, next](TreeNode of) {
        return next ? tree_.GetNextSibling(of) : tree_.GetPreviousSibling(of);
    };
    if (const TreeNode near = sibling(node); near.IsOk())
        return near;
    // Parents without children are passed over; an invalid result means no node is left in that
    // direction.
    for (TreeNode parent = sibling(tree_.GetParent(node)); parent.IsOk(); parent = sibling(parent)) {
        const TreeNode child = next ? tree_.GetFirstChild(parent) : tree_.GetLastChild(parent);
        if (child.IsOk())
            return child;
    }
    return TreeNode();
}

bool NavigationTree::NodeHasMatch(TreeNode node, const ProgrammeNodeMatch& match) const
{
    // A second-level node carries the day on this tab; on the channels tab it carries the week and
    // its parent the channel.
    if (tab_ == Tabs::kByDays)
        return match.DayHasMatch(static_cast<std::time_t>(tree_.GetData(node)));
    if (tab_ == Tabs::kByChannels)
        return match.WeekHasMatch(static_cast<std::uint16_t>(tree_.GetData(tree_.GetParent(node))),
                                  static_cast<std::time_t>(tree_.GetData(node)));
    return false;
}

// Walks the second level from one node towards another, stopping before the latter; an invalid end
// means walking to the edge of the tree. True reports a matching node, whatever the grid's own
// search then finds.
bool NavigationTree::Search(TreeNode from, TreeNode to, bool testFrom, const SearchQuery& query,
                            const ProgrammeNodeMatch& match)
{
    const BusyGuard busy(host_);
    const auto step = [&](TreeNode node) { return NeighbourOnSecondLevel(node, query.forward); };
    for (TreeNode node = testFrom ? from : step(from); node.IsOk() && node != to; node = step(node)) {
        if (!NodeHasMatch(node, match))
            continue;
        // The grid must hold this node's list before the filter and the row search are applied to
        // it.
        SelectAndShow(node);
        if (query.scope != nullptr && grid_ != nullptr)
            grid_->SelectFilterByTitle(query.scope->GetTitle(), !query.forward);
        // The focus goes to the hit of the new list: the first one forward,
        // the last one backward.
        if (grid_ != nullptr)
            grid_->FindInList(query.pattern, query.wholeWord, query.forward, query.skipFilmTexts,
                              query.forward ? TreeGrid::kRowsFromFirst : TreeGrid::kRowsOtherSideFromEnd);
        return true;
    }
    return false;
}

// Searches in stages: the grid's rows ahead of the focus, the nodes beyond the selected one, after
// a question the nodes from the other end, and last the rows on the other side of the focus.
bool NavigationTree::FindPattern(const std::string& pattern, bool wholeWord, bool forward, bool skipFilmTexts,
                                 const CKdFilter* scope)
{
    CKdBase* database = Database();
    const CKdKernel* kernel = host_ == nullptr ? nullptr : host_->GetKernel();
    if (ViewMode() != 0 || grid_ == nullptr || database == nullptr || kernel == nullptr)
        return false;
    // The search walks days or weeks; the trees of the moment have neither.
    SwitchToDays();
    const SearchQuery query {pattern, wholeWord, forward, skipFilmTexts, scope};
    if (grid_->FindInList(pattern, wholeWord, forward, skipFilmTexts, TreeGrid::kRowsAhead))
        return true;

    TreeNode start = tree_.GetSelection();
    // From one channel of a day (or one day of a channel's week) the grid has
    // searched only that part of the node: the rest of it comes first.
    bool testStart = false;
    if (!start.IsOk()) {
        start = tree_.GetFirstChild(FirstTopLevel());
    } else if (tree_.GetDepth(start) == 1) {
        start = tree_.GetFirstChild(start);
    } else if (tree_.GetDepth(start) == 3) {
        start = tree_.GetParent(start);
        testStart = true;
    }

    bool found = false;
    if (start.IsOk()) {
        const ProgrammeNodeMatch match(*database, *kernel, entries_, {kd::ToLower(pattern), wholeWord, skipFilmTexts, scope});
        found = Search(start, TreeNode(), testStart, query, match);
        if (!found) {
            const TreeNode first = tree_.GetFirstChild(FirstTopLevel());
            // The last child of an invalid node is the last top-level node, so this is the last
            // second-level node of the tree.
            const TreeNode last = tree_.GetLastChild(tree_.GetLastChild(TreeNode()));
            const TreeNode wrap = forward ? first : last;
            if (wrap.IsOk() && wrap != start) {
                const std::string& question =
                    forward ? ProgrammeSearchTexts::WrapToStart() : ProgrammeSearchTexts::WrapToEnd();
                // Declining ends the search without the message that nothing was found.
                if (ShowMessageBox(question, kMbYesNo | kMbIconQuestion) != kIdYes)
                    return false;
                // The wrap node is tested too. With days 1 to 5 and day 3 selected, a forward
                // search tests 4 and 5 in the first pass and 1 and 2 in this one.
                found = Search(wrap, start, true, query, match);
            }
        }
    }
    if (found)
        return true;
    // No node matched, so the selection and the grid's list are still those of the start.
    if (grid_->FindInList(pattern, wholeWord, forward, skipFilmTexts, TreeGrid::kRowsOtherSide))
        return true;
    ShowMessageBox(ProgrammeSearchTexts::NothingFound(), kMbIconInformation);
    return false;
}
