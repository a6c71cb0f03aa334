/*
 * Fills the grid with the programmes that a channel, a date, a kind of list and the current filter
 * select, and keeps its rows, columns, tabs and dossier in step. A full fill goes through
 * ShowProgrammes, which remembers its selection for later refills; smaller changes go through
 * RefreshRows, which patches the rows in place. Both walk the database with ForEachShown and leave
 * matching and cell contents to ProgrammeRowFill. Rows hold handles that are resolved at each use,
 * since a programme may have left the database. Column layouts must be saved before the filter,
 * shape or kind they belong to changes.
 */
#include "views/logic/ProgrammeGrid.h"

#include <algorithm>
#include <unordered_set>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/CKdMovie.h"
#include "core/CKdTopic.h"
#include "core/CKdUnit.h"
#include "core/ShowMessageBox.h"
#include "core/TvDate.h"
#include "platform/text/Cp1251.h"
#include "views/logic/BusyGuard.h"
#include "views/logic/CKdFilter.h"
#include "views/logic/GridCaption.h"
#include "views/logic/GridOverview.h"
#include "views/logic/GridHost.h"
#include "views/logic/GridWidget.h"
#include "views/logic/NowWindow.h"
#include "views/logic/ProgrammeColumnContent.h"
#include "views/logic/ProgrammeColumns.h"
#include "views/logic/ProgrammeDossier.h"
#include "views/logic/ProgrammeRowFill.h"
#include "views/logic/ProgrammeSearchTexts.h"
#include "views/logic/ShownCountText.h"
#include "views/logic/TopicFilterSubject.h"
#include "views/logic/TreeGrid.h"

namespace {

// The grid's redraw, off for a fill and on again however it ends.
class RedrawGuard {
public:
    explicit RedrawGuard(GridWidget& widget) : widget_(widget) { widget_.SetRedraw(false); }
    ~RedrawGuard() { widget_.SetRedraw(true); }
    // A copy would turn the redraw on again while the fill is still running.
    RedrawGuard(const RedrawGuard&) = delete;
    RedrawGuard& operator=(const RedrawGuard&) = delete;

private:
    GridWidget& widget_;
};

GridHost::NowRanges RangesOf(const GridHost* host) { return host == nullptr ? GridHost::NowRanges {} : host->GetNowRanges(); }

NowWindow MakeNowWindow(const GridHost* host, std::time_t now)
{
    const GridHost::NowRanges ranges = RangesOf(host);
    return NowWindow(now, ranges.before, ranges.after);
}

int LocalDayOfMonth(std::time_t time)
{
    std::tm local {};
    localtime_r(&time, &local);
    return local.tm_mday;
}

} // namespace

ProgrammeGrid::ProgrammeGrid(GridWidget& widget, kd::SettingsStore& settings) : widget_(widget), settings_(settings)
{
}

ProgrammeGrid::~ProgrammeGrid() = default;

void ProgrammeGrid::Attach(GridHost* host, ProgrammeDossier* dossier)
{
    // Either pointer may be null; the methods below test for it before they use one.
    host_ = host;
    dossier_ = dossier;
    catalogueMode_.Attach(host, dossier);
}

CKdBase* ProgrammeGrid::Database() const { return host_ == nullptr ? nullptr : host_->GetDatabase(); }

std::time_t ProgrammeGrid::NowDate(std::time_t now) { return MakeDayValue(now); }

const CKdFilter* ProgrammeGrid::GetCurrentFilter() const
{
    // The index is checked at each call, so -1 or a tab without a filter gives null. The pointer
    // leads into the filter list and must not be kept across LoadFilters.
    const auto& filters = filters_.Filters();
    return currentFilter_ >= 0 && static_cast<std::size_t>(currentFilter_) < filters.size() ? &filters[currentFilter_]
                                                                                            : nullptr;
}

// ---- set-up ----

void ProgrammeGrid::OnInitialUpdate()
{
    // Filters and settings come first because the columns are built from them. The settings are
    // read without a refill, as no columns stand yet to be filled.
    LoadFilters();
    LoadGridSettings(true);
    // On a repeated call the old columns and the remembered selection are dropped, so that nothing
    // of the former list is saved or refilled.
    if (initialised_) {
        model_.ResetColumns({});
        shownChannel_ = 0;
        shownDate_ = 0;
        shownKind_ = 0;
    }
    initialised_ = true;
    pending_ = ProgrammeHandle();
    CopyChannelLists();
    widget_.RebuildImageLists();
    currentFilter_ = filters_.SelectedIndex(settings_);
    widget_.SelectTab(currentFilter_);
    // The week layout is just a start; ShowProgrammes rebuilds the columns when the list it is
    // asked for needs another shape.
    SetupProgrammeColumns(kWeek, shape_.channelColumnShown, shape_.movieColumns);
}

void ProgrammeGrid::LoadFilters()
{
    // Reset before loading, so that an old index cannot pick a filter from the new list.
    currentFilter_ = -1;
    filters_.Load(settings_);
    std::vector<std::string> titles;
    for (const CKdFilter& filter : filters_.Filters())
        titles.push_back(filter.GetTitle());
    widget_.SetTabs(titles);
}

void ProgrammeGrid::LoadGridSettings(bool noRefill)
{
    gridSettings_ = GridSettings::Read(settings_);
    if (!initialised_ || noRefill)
        return;
    // The catalogue lists do not show programmes, so a refill is made in the programme view alone.
    if (host_ == nullptr || host_->GetViewMode() == 0)
        Refill(nullptr);
}

void ProgrammeGrid::SetupProgrammeColumns(int kind, bool allChannels, bool movieColumns)
{
    const CKdFilter* filter = GetCurrentFilter();
    // The shape is stored before the widths are measured, because the content function below reads
    // it.
    shape_.weekColumns = kind == kWeek;
    shape_.movieColumns = movieColumns;
    // The channel column disappears when the list is for one channel and the filter asks for
    // hiding; for all channels it stays, since rows could not be told apart without it.
    shape_.channelColumnShown = allChannels || filter == nullptr || !filter->GetAutoHideChannels();
    if (filter == nullptr) {
        model_.ResetColumns({});
        return;
    }
    ColumnFit fit = widget_.GetColumnFit();
    if (fit.textWidth) {
        // The function refers to the local fit it is stored in, so neither it nor a copy of it may
        // be used after this call returns.
        fit.content = [this, &fit](std::uint32_t id) {
            return ProgrammeColumnContent::Width(id, shape_, fit.textWidth, Database(),
                                                 host_ == nullptr ? nullptr : host_->GetKernel());
        };
    }
    model_.ResetColumns(ProgrammeColumnLayout::MakeColumns(*filter, shape_, settings_, fit));
    // The sort is read over the same ids the columns were just made from, as its result is a
    // position among them.
    const ProgrammeColumnLayout::SortChoice sort = ProgrammeColumnLayout::ReadSort(
        ProgrammeColumnLayout::ShownIds(*filter, shape_.channelColumnShown), kind == kNow, settings_);
    model_.SetSortColumn(sort.column, sort.ascending);
}

void ProgrammeGrid::SaveColumnLayout(const CKdFilter* filter)
{
    // In catalogue mode the model holds other columns, whose widths must not go under the
    // programme keys.
    if (InCatalogueMode()) {
        catalogueMode_.SaveLayout();
        return;
    }
    if (filter == nullptr)
        filter = GetCurrentFilter();
    if (filter == nullptr || model_.GetColumnCount() == 0)
        return;
    // Shape and kind are those of the columns now on screen. A caller that is about to change them
    // has to save first.
    ProgrammeColumnLayout::Save(*filter, shape_, shownKind_ == kNow, model_, settings_);
}

void ProgrammeGrid::CopyChannelLists()
{
    // The order of the ids matters: ForEachShown uses a position found in the database list as an
    // index into Locales(). The lists must be rebuilt whenever the channels change.
    std::vector<std::uint16_t> ids;
    if (const CKdBase* database = Database()) {
        for (const auto& locale : database->Locales())
            ids.push_back(locale->GetChannel());
    }
    databaseChannels_.Rebuild(ids);
    ids.clear();
    if (const CKdKernel* kernel = host_ == nullptr ? nullptr : host_->GetKernel()) {
        for (const auto& channel : kernel->GetChannels())
            ids.push_back(channel->GetId());
    }
    kernelChannels_.Rebuild(ids);
}

void ProgrammeGrid::TakeSelectedTabFilter()
{
    const int tab = widget_.GetSelectedTab();
    currentFilter_ = tab >= 0 && static_cast<std::size_t>(tab) < filters_.Filters().size() ? tab : -1;
}

void ProgrammeGrid::BuildTabs(std::optional<int> placeTab, std::optional<std::uint32_t> placeItem)
{
    const int mode = host_ == nullptr ? 0 : host_->GetViewMode();
    if (mode != 0) {
        // Switching from one catalogue list to another skips this, since the model then no longer
        // holds programme columns or rows.
        if (!InCatalogueMode()) {
            // Leaving the programme: its layout, tab and focus programme are kept.
            SaveColumnLayout();
            // The handle outlives the rows; the next programme fill takes it up and selects the
            // programme again.
            pending_ = ProgrammeHandle(GetFocusProgramme());
            if (currentFilter_ >= 0)
                settings_.SetNumber(ViewFilterList::kSelectionSection, ViewFilterList::kSelectionName, currentFilter_);
        }
        catalogueMode_.BuildTabs(mode, filters_.Filters(), placeTab, placeItem);
        return;
    }
    if (InCatalogueMode()) {
        catalogueMode_.Leave();
        // Emptying the columns keeps the next fill from saving the catalogue's widths as a
        // programme layout, because SaveColumnLayout does nothing without columns.
        model_.ResetColumns({});
    }
    std::vector<std::string> titles;
    for (const CKdFilter& filter : filters_.Filters())
        titles.push_back(filter.GetTitle());
    widget_.SetTabs(titles);
    currentFilter_ = filters_.SelectedIndex(settings_);
    widget_.SelectTab(currentFilter_);
    // The shape still describes the old programme columns, so the comparison in ShowProgrammes
    // would not notice that they are gone.
    forceRebuild_ = true;
}

void ProgrammeGrid::OnDestroy()
{
    SaveColumnLayout();
    if (currentFilter_ >= 0)
        settings_.SetNumber(ViewFilterList::kSelectionSection, ViewFilterList::kSelectionName, currentFilter_);
}

// ---- fills ----

ProgrammeRowFill ProgrammeGrid::MakeRowFill(const NowWindow& now, int kind) const
{
    // Host, kernel, database and filter are dereferenced untested here. ShowProgrammes and
    // RefreshRows return early when one of them is null, and a new caller must do the same.
    const ProgrammeRowFill::Context context {*host_->GetKernel(), *Database(), databaseChannels_, kernelChannels_,
                                             *GetCurrentFilter(), gridSettings_, shape_, now, kind == kNow,
                                             host_->GetCatalogue()};
    return ProgrammeRowFill(context);
}

// Calls take for the programmes of a selection before the filter's own test. Whole units are ruled
// out first by channel, day and subscription, then single programmes. Channel 0 stands for all
// channels. take runs inside the loops over units and topics, so it must not add or remove any.
template <class Take>
void ProgrammeGrid::ForEachShown(const Selection& selection, const NowWindow& now, bool subscribedOnly,
                                 Take take) const
{
    const CKdBase& database = *Database();
    const std::time_t today = GetToday();
    const std::time_t nowDate = NowDate(now.Now());
    const std::time_t selected = GridCaption::DateOf(selection.date);
    const std::time_t weekStart = GridCaption::WeekStart(selected);
    // One second before the day that follows the week, so the seventh day still passes and the
    // eighth does not.
    const std::time_t weekEnd = AddDays(weekStart, 7) - 1;
    for (const auto& owned : database.Units()) {
        const CKdUnit& unit = *owned;
        if (selection.channel != 0 && unit.GetChannel() != selection.channel)
            continue;
        const std::time_t day = unit.GetDay();
        if (selection.kind == kNow) {
            // A coarse choice of days, as a programme near now can belong to a neighbouring day's
            // unit. On the 10th the units of the 9th to the 12th pass; Contains then decides for
            // each programme.
            if (day < AddDays(nowDate, -1) || day > AddDays(nowDate, 2))
                continue;
        } else if (selection.kind == kDay) {
            if (day != selected)
                continue;
        } else if (selection.kind == kWeek) {
            if (day < weekStart || day > weekEnd)
                continue;
        } else {
            // A kind other than these three shows nothing.
            continue;
        }
        if (subscribedOnly) {
            const auto position = databaseChannels_.Find(unit.GetChannel());
            const auto& locales = database.Locales();
            // The position comes from a copied list, so the locale found there is compared with
            // the unit's channel before it is trusted. A unit whose locale is not found is left
            // out.
            if (!position || *position >= locales.size() || locales[*position]->GetChannel() != unit.GetChannel()
                || !locales[*position]->IsSubscribed())
                continue;
        }
        for (CKdTopic* topic : unit.Topics()) {
            if (topic->GetFlags() & CKdTopic::kExcluded)
                continue;
            if (selection.kind == kNow && !now.Contains(*topic))
                continue;
            // Finished programmes are hidden in the day list of today alone. One with finish 0
            // stays, because it cannot be said to be over.
            if (selection.kind == kDay && gridSettings_.hideArchive && topic->GetDay() == today
                && topic->GetFinish() != 0 && topic->GetFinish() < now.Now())
                continue;
            take(unit, *topic);
        }
    }
}

void ProgrammeGrid::SetCaption(const std::string& caption)
{
    // Kept without the leading space, since the overview takes its heading from here. It must be
    // set before ShowOverview is called.
    caption_ = caption;
    widget_.SetCaption(" " + caption);
}

void ProgrammeGrid::SelectAndShow(int row, int column)
{
    widget_.SelectRow(row, column);
    ShowDossier(GetRowProgramme(row));
}

void ProgrammeGrid::ShowDossier(CKdTopic* topic, const kd::SerialObject* hit)
{
    if (dossier_ == nullptr)
        return;
    // The hit goes first, so that it is in place when the programme is shown. Called without one,
    // this also clears the hit of an earlier search.
    dossier_->SetSearchHit(hit);
    dossier_->ShowProgrammeDossier(topic);
}

void ProgrammeGrid::ShowOverview(std::uint16_t channel, std::time_t date, int kind, std::size_t unfiltered)
{
    // The programme is put away first, because the pane shows an overview just while it has no
    // programme.
    ShowDossier(nullptr);
    const CKdBase* database = Database();
    const CKdKernel* kernel = host_ == nullptr ? nullptr : host_->GetKernel();
    if (dossier_ == nullptr || database == nullptr || kernel == nullptr)
        return;
    const CKdFilter* filter = GetCurrentFilter();
    const GridOverview::List list {caption_, channel, date, kind, unfiltered,
                                   filter == nullptr ? std::string() : filter->GetTitle()};
    dossier_->ShowOverview(GridOverview::Make(list, *database, *kernel));
}

// Fills the grid anew: notes what to select again, rebuilds the columns if their shape no longer
// fits, appends the matching programmes, sorts, selects a row and shows its dossier, or the
// overview for an empty list. saveLayout must be false when the current filter has already
// changed, or the old widths would be stored under the new filter. It does nothing in catalogue
// mode.
void ProgrammeGrid::ShowProgrammes(std::uint16_t channel, std::time_t date, int kind, CKdTopic* select,
                                   bool saveLayout, bool selectLast)
{
    if (InCatalogueMode())
        return;
    const BusyGuard busy(host_);
    std::time_t now = 0;
    {
        // The block ends before FocusGrid, so the grid draws again by the time it gets the focus.
        const RedrawGuard redraw(widget_);

        // The programme to select again.
        ProgrammeHandle reselect;
        int focusColumn = widget_.GetFocusColumn();
        // A programme named by the caller comes first, then the one kept on leaving the programme
        // view, then the one in focus. The kept one serves for a single fill. All this is read
        // before the rows are deleted.
        if (select != nullptr) {
            reselect = ProgrammeHandle(select);
            pending_ = ProgrammeHandle();
        } else if (!pending_.IsEmpty()) {
            reselect = pending_;
            pending_ = ProgrammeHandle();
            focusColumn = 1;
        } else {
            reselect = ProgrammeHandle(GetFocusProgramme());
        }
        if (focusColumn < 1)
            focusColumn = 1;

        const CKdFilter* filter = GetCurrentFilter();
        // The columns stay unless forced or their shape changes: the channel column has to appear
        // or go, week and day columns swap, or the list enters or leaves "now", which has a sort
        // column of its own. Going from one channel to all with the channel column hidden is such
        // a case.
        const bool rebuild = forceRebuild_ || (!shape_.channelColumnShown && channel == 0)
                             || (shape_.channelColumnShown && channel != 0 && filter != nullptr
                                 && filter->GetAutoHideChannels())
                             || shape_.weekColumns != (kind == kWeek) || (shownKind_ == kNow) != (kind == kNow);
        // Without a rebuild the user's current sort carries over; after one the settings decide.
        int sortColumn = model_.GetSortColumn();
        bool sortAscending = model_.IsSortAscending();
        if (!rebuild) {
            model_.DeleteAllRows();
        } else {
            // This has to happen before the set-up below, which overwrites the shape and the
            // widths to be saved.
            if (saveLayout)
                SaveColumnLayout();
            SetupProgrammeColumns(kind, channel == 0, filter != nullptr && filter->GetMovieMode());
            sortColumn = model_.GetSortColumn();
            sortAscending = model_.IsSortAscending();
            forceRebuild_ = false;
        }

        // Read once, so that the window of "now", the hiding of finished programmes and the time
        // of this fill agree.
        now = CurrentTime();
        CKdBase* database = Database();
        const CKdKernel* kernel = host_ == nullptr ? nullptr : host_->GetKernel();
        if ((channel == 0 && date == 0 && kind != kNow) || database == nullptr || kernel == nullptr
            || filter == nullptr) {
            // With neither channel nor date, or without database, kernel or filter, the list stays
            // empty. The selection is still remembered, so that a later refill can show it once
            // these exist.
            shownChannel_ = channel == 0 && date == 0 ? 0 : channel;
            shownDate_ = channel == 0 && date == 0 ? 0 : date;
            shownKind_ = kind;
            lastFill_ = now;
            model_.SetSortColumn(sortColumn, sortAscending);
            model_.Sort();
            SetCaption(GridCaption::Plain());
            UpdateShownCountText();
            // What stood in the dossier belongs to no row of this list.
            ShowOverview(channel, date, kind, 0);
            return;
        }

        const std::time_t today = GetToday();
        const std::string* channelTitle = nullptr;
        std::string title;
        // The caption gets a null title for all channels and for a channel the database does not
        // know. The string is declared outside the branch because the pointer must stay valid
        // until the caption is made.
        if (channel != 0) {
            if (const CKdLocale* locale = database->FindLocale(channel)) {
                title = locale->GetTitle();
                channelTitle = &title;
            }
        }
        SetCaption(GridCaption::Text(kind, date, today, channelTitle));

        const NowWindow window = MakeNowWindow(host_, now);
        const ProgrammeRowFill rows = MakeRowFill(window, kind);
        // A filter by category can judge a programme only after its category is resolved. Other
        // filters put that off until a programme has matched, which spares the work for those
        // rejected.
        const bool resolveFirst = !filter->Categories().empty();
        std::size_t unfiltered = 0;
        ForEachShown(Selection {channel, date, kind}, window, true, [&](const CKdUnit& unit, CKdTopic& topic) {
            // Counted before the filter's test, so the overview can tell an empty day from one the
            // filter emptied.
            ++unfiltered;
            const CKdChannel* kernelChannel = rows.KernelChannel(unit.GetChannel());
            if (resolveFirst)
                TopicFilterSubject::ResolveCategory(topic, *kernel, kernelChannel);
            if (!rows.Matches(topic))
                return;
            TopicFilterSubject::ResolveCategory(topic, *kernel, kernelChannel);
            rows.Append(topic, model_);
        });

        // Sorting comes before the choice of a row, because it changes the row numbers.
        model_.SetSortColumn(sortColumn, sortAscending);
        model_.Sort();
        UpdateShownCountText();

        // The last row if asked for, else the row of the noted programme, else row 0. With 8 rows
        // and selectLast the choice is 7; it stays -1 for an empty list.
        int chosen = -1;
        if (model_.GetRowCount() > 0) {
            if (selectLast)
                chosen = static_cast<int>(model_.GetRowCount()) - 1;
            else {
                for (std::size_t i = 0; i < model_.GetRowCount() && chosen < 0; ++i) {
                    if (!reselect.IsEmpty() && model_.GetRow(i).programme == reselect)
                        chosen = static_cast<int>(i);
                }
                if (chosen < 0)
                    chosen = 0;
            }
        }
        if (chosen >= 0) {
            widget_.SelectRow(chosen, focusColumn);
            ShowDossier(GetRowProgramme(chosen));
        } else {
            ShowOverview(channel, date, kind, unfiltered);
        }

        // Set at the end because the rebuild test and the saving of the layout above still need
        // the kind shown before.
        shownChannel_ = channel;
        shownDate_ = date;
        shownKind_ = kind;
        lastFill_ = now;
    }
    widget_.FocusGrid();
}

void ProgrammeGrid::Refill(CKdTopic* select)
{
    // Columns may be rebuilt here, so their widths are saved under the unchanged filter.
    ShowProgrammes(shownChannel_, shownDate_, shownKind_, select, true, false);
}

void ProgrammeGrid::OnRefreshTimer()
{
    // A last fill of 0 means that nothing has been filled yet.
    if (lastFill_ == 0 || InCatalogueMode())
        return;
    const std::time_t now = CurrentTime();
    const long update = RangesOf(host_).update;
    // Whole minutes are compared, and the interval must be exceeded: with 5 a refill is due after
    // 6 full minutes, not at 5:59. An interval of 0 turns this off.
    bool due = update != 0 && (now - lastFill_) / 60 > update;
    // Day and week lists also depend on which day is today, through the caption and the hiding of
    // finished programmes, so they are refilled when the date changes.
    if (!due && shownKind_ != kNow)
        due = LocalDayOfMonth(now) != LocalDayOfMonth(lastFill_);
    if (due)
        Refill(nullptr);
}

void ProgrammeGrid::OnChannelsChanged()
{
    // The refill looks channels up in these lists, so they are copied first.
    CopyChannelLists();
    widget_.RebuildImageLists();
    if (host_ == nullptr || host_->GetViewMode() == 0)
        Refill(nullptr);
}

// ---- refresh of rows ----

bool ProgrammeGrid::DropStaleRows()
{
    const CKdBase* database = Database();
    // The rows are marked first and deleted together, because deleting inside the loop would shift
    // the rows still to be tested.
    std::vector<bool> stale(model_.GetRowCount(), false);
    bool dropped = false;
    for (std::size_t row = 0; row < model_.GetRowCount(); ++row) {
        stale[row] = model_.GetRow(row).programme.Resolve(database) == nullptr;
        dropped = dropped || stale[row];
    }
    if (dropped)
        model_.DeleteRows(stale);
    return dropped;
}

// Brings the rows of the programmes that belongs accepts up to date without a new fill, so focus
// and selection are not set again. Existing rows are patched, rewritten or dropped, and matching
// programmes without a row are appended. With rewrite the whole row is made anew, and states and
// marks have no effect.
template <class Belongs>
void ProgrammeGrid::RefreshRows(Belongs belongs, bool states, bool marks, bool removeUnmatched, bool rewrite)
{
    CKdBase* database = Database();
    const CKdKernel* kernel = host_ == nullptr ? nullptr : host_->GetKernel();
    const CKdFilter* filter = GetCurrentFilter();
    // Stale rows go first, even when nothing else can be done, and their removal counts as a
    // change of the number shown.
    bool changedCount = DropStaleRows();
    if (database == nullptr || kernel == nullptr || filter == nullptr) {
        if (changedCount)
            UpdateShownCountText();
        return;
    }

    const NowWindow window = MakeNowWindow(host_, CurrentTime());
    const ProgrammeRowFill rows = MakeRowFill(window, shownKind_);
    std::vector<CKdTopic*> candidates;
    ForEachShown(Selection {shownChannel_, shownDate_, shownKind_}, window, false,
                 [&](const CKdUnit&, CKdTopic& topic) {
                     if (belongs(topic) && rows.Matches(topic))
                         candidates.push_back(&topic);
                 });

    // FindColumn gives 0 for a column the filter does not list, hence the tests for more than 0
    // below.
    const int markColumn = model_.FindColumn(ProgrammeColumns::kMark);
    const int stateColumn = model_.FindColumn(ProgrammeColumns::kLoadState);
    const CKdTopic* dossierTopic = dossier_ == nullptr ? nullptr : dossier_->GetProgramme();
    // The programmes rows already show; the other candidates are appended.
    std::unordered_set<const CKdTopic*> shown;
    // Sized after the stale rows are gone, so that its entries match the rows of the model.
    std::vector<bool> drop(model_.GetRowCount(), false);
    for (std::size_t row = 0; row < model_.GetRowCount(); ++row) {
        CKdTopic* topic = model_.GetRow(row).programme.Resolve(database);
        if (topic == nullptr || !belongs(*topic))
            continue;
        // Entered even if the row is dropped below, so a programme whose rewrite fails is not
        // appended again as a candidate.
        shown.insert(topic);
        // The programme in the dossier keeps its row although it no longer matches, so that the
        // pane does not show something missing from the list.
        if (removeUnmatched && topic != dossierTopic && !rows.Matches(*topic)) {
            drop[row] = true;
            continue;
        }
        if (rewrite) {
            drop[row] = !rows.Rewrite(*topic, model_, row);
        } else {
            if (states && stateColumn > 0)
                ProgrammeRowFill::FillLoadState(*model_.GetCell(row, stateColumn), *topic);
            if (marks && markColumn > 0)
                ProgrammeRowFill::FillMark(*model_.GetCell(row, markColumn), topic->GetMark());
            model_.NotifyRowChanged(row);
        }
    }
    // Deleting comes before appending: the marks cover just the rows counted above.
    if (std::find(drop.begin(), drop.end(), true) != drop.end()) {
        model_.DeleteRows(drop);
        changedCount = true;
    }
    for (CKdTopic* topic : candidates) {
        // Append stands first in the condition, because with changedCount in front the first
        // change would stop all further rows from being added.
        if (shown.count(topic) == 0)
            changedCount = rows.Append(*topic, model_) || changedCount;
    }
    if (changedCount)
        UpdateShownCountText();
}

void ProgrammeGrid::RefreshProgrammeRows(const std::vector<CKdTopic*>& programmes, bool states, bool marks,
                                         bool removeUnmatched)
{
    if (programmes.empty())
        return;
    RefreshRows(
        [&programmes](const CKdTopic& topic) {
            // Programmes are compared by address, so the pointers must be those of the database's
            // own objects.
            return std::find(programmes.begin(), programmes.end(), &topic) != programmes.end();
        },
        states, marks, removeUnmatched, false);
}

void ProgrammeGrid::RefreshProgrammeRows(const std::vector<CKdMovie*>& films, bool states, bool marks,
                                         bool removeUnmatched)
{
    if (films.empty())
        return;
    RefreshRows(
        [&films](const CKdTopic& topic) {
            // Programmes without a film are passed over. One film can bring several rows, as each
            // programme that refers to it belongs.
            const CKdMovie* film = topic.GetFilm();
            return film != nullptr && std::find(films.begin(), films.end(), film) != films.end();
        },
        states, marks, removeUnmatched, false);
}

void ProgrammeGrid::RefreshProgrammeRow(CKdTopic* programme, bool states, bool marks, bool removeUnmatched)
{
    // Null is ignored, so callers need not test for it.
    if (programme != nullptr)
        RefreshProgrammeRows(std::vector<CKdTopic*> {programme}, states, marks, removeUnmatched);
}

void ProgrammeGrid::RefreshProgrammeRow(CKdMovie* film, bool states, bool marks, bool removeUnmatched)
{
    if (film != nullptr)
        RefreshProgrammeRows(std::vector<CKdMovie*> {film}, states, marks, removeUnmatched);
}

void ProgrammeGrid::RefreshAfterMerge(const std::vector<CKdUnit*>& touched)
{
    if (lastFill_ == 0)
        return;
    const BusyGuard busy(host_);
    // Programmes are matched by day and channel rather than by unit, so rows of any programme in a
    // touched listing are rewritten.
    const auto inTouched = [&touched](const CKdTopic& topic) {
        return std::any_of(touched.begin(), touched.end(), [&topic](const CKdUnit* unit) {
            return unit->GetDay() == topic.GetDay() && unit->GetChannel() == topic.GetChannel();
        });
    };
    RefreshRows(inTouched, true, true, true, true);
}

void ProgrammeGrid::UpdateMovieTitleCells(CKdMovie& film)
{
    const int column = model_.FindColumn(ProgrammeColumns::kTitle);
    if (column == 0)
        return;
    const CKdBase* database = Database();
    std::string text;
    // Film columns show the film's first Russian title. The text stays empty for programme columns
    // or a film without one, and is then taken from a programme in the loop.
    if (shape_.movieColumns && !film.RussianTitles().empty())
        text = kd::ToUpper(film.RussianTitles().front());
    for (std::size_t row = 0; row < model_.GetRowCount(); ++row) {
        CKdTopic* topic = model_.GetRow(row).programme.Resolve(database);
        if (topic == nullptr || topic->GetFilm() != &film)
            continue;
        if (text.empty()) {
            // The programme is analysed before its title is read, here and in
            // UpdateProgrammeTitleCell.
            topic->Analyse();
            text = kd::ToUpper(topic->GetRussianTitle());
        }
        GridCell& cell = *model_.GetCell(row, column);
        cell.text = text;
        cell.itemData = 0;
        model_.NotifyRowChanged(row);
    }
}

void ProgrammeGrid::UpdateProgrammeTitleCell(CKdTopic& programme)
{
    const int column = model_.FindColumn(ProgrammeColumns::kTitle);
    if (column == 0)
        return;
    for (std::size_t row = 0; row < model_.GetRowCount(); ++row) {
        // The row must name this programme and the database must still hold it; a stale row is
        // left alone until DropStaleRows removes it.
        if (!model_.GetRow(row).programme.Names(&programme)
            || model_.GetRow(row).programme.Resolve(Database()) == nullptr)
            continue;
        programme.Analyse();
        GridCell& cell = *model_.GetCell(row, column);
        cell.text = kd::ToUpper(programme.GetRussianTitle());
        cell.itemData = 0;
        model_.NotifyRowChanged(row);
    }
}

void ProgrammeGrid::UpdateShownCountText()
{
    if (host_ != nullptr)
        host_->SetStatusText(ShownCountText(model_.GetRowCount(), false));
}

// ---- filters and tabs ----

void ProgrammeGrid::SelectFilter(int index, CKdTopic* select, bool selectLast)
{
    // Saved under the old filter before the index changes. The fill below is therefore told not to
    // save again, as it would use the new filter's keys.
    if (GetCurrentFilter() != nullptr)
        SaveColumnLayout();
    const auto& filters = filters_.Filters();
    currentFilter_ = index >= 0 && static_cast<std::size_t>(index) < filters.size() ? index : -1;
    forceRebuild_ = true;
    ShowProgrammes(shownChannel_, shownDate_, shownKind_, nullptr, false, selectLast);
    widget_.SelectTab(currentFilter_);
    if (model_.GetRowCount() == 0)
        return;
    // A programme that the new filter does not show leaves the row which ShowProgrammes selected.
    int row = -1;
    if (select != nullptr)
        row = model_.FindProgrammeRow(select);
    else if (selectLast)
        row = static_cast<int>(model_.GetRowCount()) - 1;
    if (row < 0)
        return;
    SelectAndShow(row, std::max(1, widget_.GetFocusColumn()));
    widget_.FocusGrid();
}

bool ProgrammeGrid::SelectFilterByTitle(const std::string& title, CKdTopic* select, bool selectLast)
{
    const auto& filters = filters_.Filters();
    const std::string wanted = kd::ToLower(title);
    for (std::size_t i = 0; i < filters.size(); ++i) {
        // Upper and lower case do not matter, and an empty title takes the first filter. If two
        // filters share a title, the earlier one wins.
        if (title.empty() || kd::ToLower(filters[i].GetTitle()) == wanted) {
            SelectFilter(static_cast<int>(i), select, selectLast);
            return true;
        }
    }
    return false;
}

void ProgrammeGrid::OnTabChanged(int index)
{
    if (InCatalogueMode()) {
        catalogueMode_.OnTabChanged(index);
        return;
    }
    // The same order as in SelectFilter: save, change the index, then fill without saving.
    SaveColumnLayout();
    const auto& filters = filters_.Filters();
    currentFilter_ = index >= 0 && static_cast<std::size_t>(index) < filters.size() ? index : -1;
    forceRebuild_ = true;
    ShowProgrammes(shownChannel_, shownDate_, shownKind_, nullptr, false, false);
}

// ---- text search ----

bool ProgrammeGrid::SearchRows(int first, int last, bool forward, const std::string& pattern, bool wholeWord,
                              bool titlesOnly)
{
    const int count = static_cast<int>(model_.GetRowCount());
    // Rejects an empty range as well as rows outside the list. A forward search from the last of
    // 10 rows asks for 10 to 9 and ends here, so callers need not test for it.
    if ((forward ? first > last : first < last) || std::min(first, last) < 0 || std::max(first, last) >= count)
        return false;
    const BusyGuard busy(host_);
    // The pattern is lowered once, before the loop, for MatchesText.
    const std::string lower = kd::ToLower(pattern);
    const int step = forward ? 1 : -1;
    // Both ends are searched. Going back from 3 to 0, the loop ends when the row reaches -1; the
    // check above makes sure that last is reached.
    for (int row = first; row != last + step; row += step) {
        CKdTopic* topic = GetRowProgramme(row);
        const kd::SerialObject* hit = topic == nullptr ? nullptr : topic->MatchesText(lower, wholeWord, titlesOnly);
        if (hit == nullptr)
            continue;
        // The title column of the default layouts.
        widget_.SelectRow(row, shape_.channelColumnShown ? 6 : 5);
        // Comes after the selection, so that a dossier shown by a change of focus cannot replace
        // the hit.
        ShowDossier(topic, hit);
        return true;
    }
    return false;
}

int ProgrammeGrid::SearchFocusRow() const
{
    const int focus = widget_.GetFocusRow();
    // Without a valid focus the result is -1, so focus + 1 makes a forward search begin at row 0.
    return focus >= 0 && static_cast<std::size_t>(focus) < model_.GetRowCount() ? focus : -1;
}

void ProgrammeGrid::FindPattern(const std::string& pattern, bool wholeWord, bool forward, bool titlesOnly)
{
    if (model_.GetColumnCount() == 0)
        return;
    // The row in focus is not searched. With 10 rows and focus on 4, a forward search takes 5 to 9
    // and, if the user agrees, 0 to 3; a backward one takes 3 to 0, then 9 to 5.
    const int count = static_cast<int>(model_.GetRowCount());
    const int focus = SearchFocusRow();
    bool found = false;
    if (forward) {
        found = SearchRows(focus + 1, count - 1, true, pattern, wholeWord, titlesOnly);
        // The question is asked only if rows lie above the focus. Answering no ends the search
        // without the message that nothing was found.
        if (!found && focus > 0) {
            if (ShowMessageBox(ProgrammeSearchTexts::WrapToStart(), kMbYesNo | kMbIconQuestion) != kIdYes)
                return;
            found = SearchRows(0, focus - 1, true, pattern, wholeWord, titlesOnly);
        }
    } else {
        found = SearchRows(focus < 0 ? count - 1 : focus - 1, 0, false, pattern, wholeWord, titlesOnly);
        if (!found && focus >= 0 && focus < count - 1) {
            if (ShowMessageBox(ProgrammeSearchTexts::WrapToEnd(), kMbYesNo | kMbIconQuestion) != kIdYes)
                return;
            found = SearchRows(count - 1, focus + 1, false, pattern, wholeWord, titlesOnly);
        }
    }
    if (!found)
        ShowMessageBox(ProgrammeSearchTexts::NothingFound(), kMbIconInformation);
}

bool ProgrammeGrid::FindInList(const std::string& pattern, bool wholeWord, bool forward, bool titlesOnly, int stage)
{
    // Uses the same ranges as FindPattern but asks and reports nothing: the caller chooses the
    // part by stage and learns from the result whether to go on.
    const int count = static_cast<int>(model_.GetRowCount());
    const int focus = SearchFocusRow();
    if (forward && stage == TreeGrid::kRowsFromFirst)
        return SearchRows(0, count - 1, true, pattern, wholeWord, titlesOnly);
    if (forward && stage == TreeGrid::kRowsAhead)
        return SearchRows(focus + 1, count - 1, true, pattern, wholeWord, titlesOnly);
    if (forward)
        // The rows above the focus row.
        return SearchRows(0, focus - 1, true, pattern, wholeWord, titlesOnly);
    if (stage == TreeGrid::kRowsAhead)
        return SearchRows(focus < 0 ? count - 1 : focus - 1, 0, false, pattern, wholeWord, titlesOnly);
    // With no focus the rows ahead already cover the whole list, and with the focus on the last
    // row none lie below it.
    if (stage == TreeGrid::kRowsOtherSide && (focus < 0 || focus >= count - 1))
        return false;
    // The rows below the focus row, from the last one up.
    return SearchRows(count - 1, focus + 1, false, pattern, wholeWord, titlesOnly);
}

// ---- the window's events ----

void ProgrammeGrid::OnGridFocusChanged(int row)
{
    if (InCatalogueMode())
        catalogueMode_.OnFocusChanged(row);
    else
        ShowDossier(row < 0 ? nullptr : GetRowProgramme(row));
}

void ProgrammeGrid::OnHeaderClicked(int column)
{
    if (column < 1 || static_cast<std::size_t>(column) > model_.GetColumnCount())
        return;
    // Taken before sorting, since the focus row would name another programme afterwards.
    CKdTopic* focus = GetFocusProgramme();
    // A second click on the sort column turns the direction round; another column starts
    // ascending.
    const bool ascending = model_.GetSortColumn() == column ? !model_.IsSortAscending() : true;
    model_.SetSortColumn(column, ascending);
    model_.Sort();
    // The focus stays with its programme.
    if (focus != nullptr) {
        const int row = model_.FindProgrammeRow(focus);
        if (row >= 0)
            widget_.SelectRow(row, std::max(1, widget_.GetFocusColumn()));
    }
}

// The width stays in the model until SaveColumnLayout writes it to the settings.
void ProgrammeGrid::OnColumnResized(int column, int width) { model_.SetColumnWidth(column, width); }

// ---- rows ----

CKdTopic* ProgrammeGrid::GetRowProgramme(int row) const
{
    // Null for a row outside the list, which includes the -1 of a missing focus, and for a row
    // whose programme no longer resolves.
    if (row < 0 || static_cast<std::size_t>(row) >= model_.GetRowCount())
        return nullptr;
    return model_.GetRow(static_cast<std::size_t>(row)).programme.Resolve(Database());
}

CKdTopic* ProgrammeGrid::GetFocusProgramme() const { return GetRowProgramme(widget_.GetFocusRow()); }

std::vector<int> ProgrammeGrid::GetCommandRows() const
{
    const int focus = widget_.GetFocusRow();
    if (focus < 0 || static_cast<std::size_t>(focus) >= model_.GetRowCount())
        return {};
    int first = -1;
    int last = -1;
    widget_.GetSelectionRange(first, last);
    // A selection that does not include the focus row in its range is ignored: with rows 2 to 4
    // selected and focus on 7, the command applies to 7 alone.
    if (first < 0 || last < first || focus < first || focus > last || first == last)
        return {focus};
    std::vector<int> rows;
    for (int row = first; row <= last; ++row) {
        // The range may have gaps. With 2, 4 and 5 selected and focus on 4, row 3 is passed over.
        if (widget_.IsRowSelected(row))
            rows.push_back(row);
    }
    return rows;
}

int ProgrammeGrid::GetSelectedRowCount() const
{
    int first = -1;
    int last = -1;
    widget_.GetSelectionRange(first, last);
    // No selection gives 0, even if a row has the focus, unlike GetCommandRows.
    if (first < 0 || last < first)
        return 0;
    int count = 0;
    for (int row = first; row <= last; ++row)
        count += widget_.IsRowSelected(row) ? 1 : 0;
    return count;
}
