/*
 * Passes requests from the document, the menu commands and the panes themselves on to the
 * programme grid, the navigation tree and the dossier. Each of the three pointers may be null, and
 * each call tests the one it uses, so a missing pane turns an action into nothing and a query into
 * false, zero or a disabled state. Showing, reading, blanking, remembering and restoring the
 * dossier fall back to PlaceholderViews instead. Most calls go to a view's logic object, the
 * grid's menu commands to its GridCommands, and a few to the view itself. Where one call touches
 * both tree and grid, the order matters, since showing a tree node can refill the grid.
 */
#include "shell/frame/FrameViews.h"

#include "core/CKdTopic.h"
#include "shell/CKdApp.h"
#include "views/CKdDossierView.h"
#include "views/CKdGridView.h"
#include "views/CKdTreeView.h"
#include "views/logic/CKdHistoryItem.h"
#include "views/logic/ProgrammeTreeTabs.h"

// The grid is set up before the tree: a tree node being shown can refill the grid, which should be
// ready by then.
void FrameViews::OnDatabaseOpened()
{
    if (grid_ != nullptr)
        grid_->GetLogic().OnInitialUpdate();
    if (tree_ != nullptr)
        tree_->GetLogic().OnInitialUpdate();
}

void FrameViews::OnRefreshTimer()
{
    if (grid_ != nullptr)
        grid_->GetLogic().OnRefreshTimer();
}

void FrameViews::SetDatesToolBar(bool on)
{
    if (tree_ != nullptr)
        tree_->GetLogic().SetDatesToolBar(on);
}

// Builds one history record from the tree's place, the grid's tab and the item shown. Without a
// tree there is no place to return to, so nothing is recorded; without a grid the tab stays -1 and
// the item is stored as given.
void FrameViews::RecordHistory(std::int32_t item, std::int32_t award)
{
    if (tree_ == nullptr)
        return;
    const NavigationTree::Place place = tree_->GetLogic().GetPlace();
    // Stored places keep 32-bit values, as the settings do.
    const std::vector<std::int32_t> values(place.values.begin(), place.values.end());
    // A place keeps the grid's encyclopedia tab and the title entry of the
    // film shown (the dossier is told the film's record), which is what the
    // bookmarks, the cover list and the row selection of a restore read.
    std::int32_t tab = -1;
    std::int32_t entry = item;
    // GetCatalogueMode is asked for only after InCatalogueMode has said yes; in the other modes
    // the tab is the index of the current filter and the item needs no translation.
    if (grid_ != nullptr && grid_->GetLogic().InCatalogueMode()) {
        CatalogueGridMode& catalogue = grid_->GetLogic().GetCatalogueMode();
        tab = catalogue.GetSelectedTab();
        // A negative item means no film and is stored as -1. The test must come before the cast,
        // which would turn -1 into 4294967295 and look up an entry by that number. Item 12, for
        // example, is stored as whatever ShownTitleEntry(12) returns.
        entry = item < 0 ? -1 : catalogue.ShownTitleEntry(static_cast<std::uint32_t>(item));
    } else if (grid_ != nullptr) {
        tab = grid_->GetLogic().GetCurrentFilterIndex();
    }
    // The view mode is read here and the place a few lines above, so the call has to come while
    // both describe the same view, not halfway through a switch.
    app_.GetHistory().Record(
        CKdHistoryItem(app_.GetViewMode(), place.tab, place.pattern, place.texts, values, tab, entry, award));
}

void FrameViews::RefreshMovieTabs(const CKdMovie& film)
{
    if (dossier_ != nullptr)
        dossier_->GetLogic().RefreshMovieTabs(film);
}

// Takes the film from the programme the dossier shows rather than from the caller; with no
// programme, or one without a film, nothing is refreshed.
void FrameViews::RefreshAdviceTab()
{
    if (dossier_ == nullptr)
        return;
    if (const CKdTopic* topic = dossier_->GetLogic().GetProgramme(); topic != nullptr && topic->GetFilm() != nullptr)
        dossier_->GetLogic().RefreshAdviceTab(*topic->GetFilm());
}

void FrameViews::AppendLogLine(const CKdMovie& film)
{
    if (dossier_ != nullptr)
        dossier_->GetLogic().AppendLogLine(film);
}

// ---- DocumentViews ----

CKdTopic* FrameViews::GetShownProgramme() const
{
    // The qualified name calls the base class version directly; an unqualified call would come
    // back to this method without end.
    return dossier_ == nullptr ? PlaceholderViews::GetShownProgramme() : dossier_->GetLogic().GetProgramme();
}

// Chooses between placeholder and dossier by the same test as GetShownProgramme, so a programme is
// read back from the side it was given to.
void FrameViews::ShowProgramme(CKdTopic* topic)
{
    if (dossier_ == nullptr)
        PlaceholderViews::ShowProgramme(topic);
    else
        dossier_->GetLogic().ShowProgrammeDossier(topic, nullptr);
}

// Unlike ShowProgramme this has no placeholder to fall back on: without a dossier the item is
// dropped.
void FrameViews::ShowCatalogueItem(std::int32_t film, std::int32_t award)
{
    if (dossier_ != nullptr)
        dossier_->GetLogic().ShowCatalogueItem(film, award);
}

void FrameViews::BlankDossier()
{
    if (dossier_ == nullptr)
        PlaceholderViews::BlankDossier();
    else
        dossier_->GetLogic().BlankAllPanes();
}

void FrameViews::RememberDossier()
{
    if (dossier_ == nullptr) {
        PlaceholderViews::RememberDossier();
        return;
    }
    dossier_->GetLogic().Remember();
}

// The counterpart of RememberDossier. Both pick their side by dossier_, so that pointer must not
// change between the two calls, or the restore would ask a side that was told to remember nothing.
void FrameViews::RestoreDossier()
{
    if (dossier_ == nullptr) {
        PlaceholderViews::RestoreDossier();
        return;
    }
    dossier_->GetLogic().Restore();
}


void FrameViews::SaveTreeMode()
{
    if (tree_ != nullptr)
        tree_->GetLogic().SaveTreeMode();
}

void FrameViews::SaveColumnLayout()
{
    if (grid_ != nullptr)
        grid_->GetLogic().SaveColumnLayout();
}

void FrameViews::RefreshAfterMerge(const std::vector<CKdUnit*>& touched)
{
    // The tree shows its selected node again, which refills the grid.
    if (tree_ != nullptr)
        tree_->GetLogic().RefreshAfterMerge(touched);
}

void FrameViews::RefreshFilmRows(CKdMovie& film)
{
    if (grid_ != nullptr)
        grid_->GetLogic().RefreshProgrammeRow(&film, true, true, false);
}

void FrameViews::RebuildTree()
{
    // An empty request names no index, pattern or role, unlike the filled one that SwitchMode
    // below hands to the same method of the view.
    if (tree_ != nullptr)
        tree_->SwitchMode(std::nullopt);
}

void FrameViews::RefillGrid(CKdTopic* around)
{
    if (grid_ != nullptr)
        grid_->GetLogic().Refill(around);
}

// ---- GridCommandTarget ----

// The grid's commands; without a grid nothing is enabled and nothing runs.

void FrameViews::DeleteDubious() { OnGrid([](GridCommands& grid) { grid.DeleteDubious(); }); }
void FrameViews::ShiftBroadcastTimes() { OnGrid([](GridCommands& grid) { grid.ShiftBroadcastTimes(); }); }
// The yes-or-no queries test the grid themselves, and the && keeps the commands from being reached
// through a null pointer.
bool FrameViews::CanShiftBroadcast() const { return grid_ != nullptr && grid_->GetCommands().CanShiftBroadcast(); }
void FrameViews::ShowRepeatSearchResult() { OnGrid([](GridCommands& grid) { grid.ShowRepeatSearchResult(); }); }
CommandState FrameViews::OnUpdateFindRepeats() const
{
    // The function takes the commands as const, so asking for a menu item's state can call only
    // their const methods.
    return GridState([](const GridCommands& grid) { return grid.OnUpdateFindRepeats(); });
}
void FrameViews::AutoSelectDirectors() { OnGrid([](GridCommands& grid) { grid.AutoSelectDirectors(); }); }
void FrameViews::AutoSelectFilms() { OnGrid([](GridCommands& grid) { grid.AutoSelectFilms(); }); }
void FrameViews::AutoSelectTitles() { OnGrid([](GridCommands& grid) { grid.AutoSelectTitles(); }); }
bool FrameViews::CanAutoSelectDirector() const
{
    return grid_ != nullptr && grid_->GetCommands().CanAutoSelectDirector();
}
bool FrameViews::CanAutoSelectFilm() const { return grid_ != nullptr && grid_->GetCommands().CanAutoSelectFilm(); }
bool FrameViews::CanAutoSelectTitle() const { return grid_ != nullptr && grid_->GetCommands().CanAutoSelectTitle(); }
void FrameViews::SetMarkOnSelection(std::uint8_t mark)
{
    OnGrid([mark](GridCommands& grid) { grid.SetMarkOnSelection(mark); });
}
void FrameViews::MarkMustSee() { OnGrid([](GridCommands& grid) { grid.MarkMustSee(); }); }
void FrameViews::RateAutomatically() { OnGrid([](GridCommands& grid) { grid.RateAutomatically(); }); }
CommandState FrameViews::OnUpdateClearMark() const
{
    return GridState([](const GridCommands& grid) { return grid.OnUpdateClearMark(); });
}
CommandState FrameViews::OnUpdateMark(std::uint8_t mark) const
{
    return GridState([mark](const GridCommands& grid) { return grid.OnUpdateMark(mark); });
}
CommandState FrameViews::OnUpdateRateAutomatically() const
{
    return GridState([](const GridCommands& grid) { return grid.OnUpdateRateAutomatically(); });
}
CommandState FrameViews::OnUpdateLoadReviews() const
{
    return GridState([](const GridCommands& grid) { return grid.OnUpdateLoadReviews(); });
}
void FrameViews::DeleteAnnouncementsAndReviews()
{
    OnGrid([](GridCommands& grid) { grid.DeleteAnnouncementsAndReviews(); });
}
CommandState FrameViews::OnUpdateDeleteAnnouncements() const
{
    return GridState([](const GridCommands& grid) { return grid.OnUpdateDeleteAnnouncements(); });
}
void FrameViews::StopReviewSearch() { OnGrid([](GridCommands& grid) { grid.StopReviewSearch(); }); }
CommandState FrameViews::OnUpdateStopReviewSearch() const
{
    return GridState([](const GridCommands& grid) { return grid.OnUpdateStopReviewSearch(); });
}
void FrameViews::SelectNextRow() { OnGrid([](GridCommands& grid) { grid.SelectNextRow(); }); }
void FrameViews::SelectPreviousRow() { OnGrid([](GridCommands& grid) { grid.SelectPreviousRow(); }); }
// False has two sources, a missing grid and the grid's own answer, and the caller cannot tell them
// apart.
bool FrameViews::EditFilters() { return grid_ != nullptr && grid_->GetCommands().EditFilters(); }


int FrameViews::GetSelectedRowCount() const
{
    return grid_ == nullptr ? 0 : grid_->GetLogic().GetSelectedRowCount();
}

void FrameViews::Refill() { RefillGrid(nullptr); }

void FrameViews::BuildTabs()
{
    if (grid_ != nullptr)
        grid_->GetLogic().BuildTabs();
}

// The tree is told first, the reverse of OnDatabaseOpened; either pane may be missing without
// keeping the news from the other.
void FrameViews::OnChannelsChanged()
{
    if (tree_ != nullptr)
        tree_->GetLogic().OnChannelsChanged();
    if (grid_ != nullptr)
        grid_->GetLogic().OnChannelsChanged();
}

void FrameViews::LoadGridSettings()
{
    if (grid_ != nullptr)
        grid_->GetLogic().LoadGridSettings(false);
}

// The list holds the addresses of the grid's filters, not copies, in the grid's order. It is for
// immediate use: once the grid's filters are changed or rebuilt, the pointers may no longer be
// valid.
GridCommandTarget::FilterList FrameViews::GetFilterList() const
{
    FilterList list;
    if (grid_ == nullptr)
        return list;
    for (const CKdFilter& filter : grid_->GetLogic().GetFilters())
        list.filters.push_back(&filter);
    list.current = grid_->GetLogic().GetCurrentFilterIndex();
    return list;
}

void FrameViews::SelectFilter(int tab)
{
    if (grid_ != nullptr)
        grid_->GetLogic().SelectFilter(tab, nullptr, false);
}

// The result speaks only of the filter: when no filter has that title, the day may already have
// been selected in the tree. Without a grid the method returns before the tree is touched, so the
// selection there stays.
bool FrameViews::ShowDayWithFilter(std::time_t day, const std::string& filterTitle)
{
    if (grid_ == nullptr)
        return false;
    // A day is selected under "По дням", none brings "Сегодня".
    if (tree_ != nullptr)
        tree_->GetLogic().SelectDay(day, true);
    // The filter comes after the day, so that it is applied to the list of the day just selected.
    // Without a tree it is applied to whatever the grid already shows.
    return grid_->GetLogic().SelectFilterByTitle(filterTitle, nullptr, false);
}

void FrameViews::FindPattern(const std::string& pattern, bool wholeWord, bool forward, bool titlesOnly)
{
    if (grid_ != nullptr)
        grid_->GetLogic().FindPattern(pattern, wholeWord, forward, titlesOnly);
}

// ---- TreeCommandTarget ----

void FrameViews::OnWeekday(int weekday)
{
    // Monday is 0 here; the tree counts C weekdays from Sunday, plus one.
    if (tree_ != nullptr)
        tree_->GetLogic().SelectWeekday(weekday == 6 ? 1 : weekday + 2);
}

CommandState FrameViews::OnUpdateWeekday(int weekday) const
{
    if (tree_ == nullptr)
        return {false, false};
    // The same conversion as in OnWeekday, and the two must agree or the menu would mark another
    // day than the one it selects: Monday 0 becomes 2, Saturday 5 becomes 7 and Sunday 6 becomes
    // 1. Weekdays 0 to 6 give only 1 to 7, which leaves 0 and -1 free for the week and channel
    // boxes.
    const int day = weekday == 6 ? 1 : weekday + 2;
    return {tree_->GetLogic().HasWeekday(day), tree_->GetLogic().IsSelectedWeekday(day)};
}

void FrameViews::OnNow()
{
    if (tree_ != nullptr)
        tree_->GetLogic().OnNow();
}

void FrameViews::OnToday()
{
    if (tree_ != nullptr)
        tree_->GetLogic().OnToday();
}

// The command is enabled whenever there is a tree, but checked only in view mode 0. In another
// mode the selected tab may bear the same number without being Now or Today.
CommandState FrameViews::TabState(int tab) const
{
    if (tree_ == nullptr)
        return {false, false};
    return {true, app_.GetViewMode() == 0 && tree_->GetSelectedTab() == tab};
}

CommandState FrameViews::OnUpdateNow() const { return TabState(ProgrammeTreeTabs::kNow); }

CommandState FrameViews::OnUpdateToday() const { return TabState(ProgrammeTreeTabs::kToday); }

// Passes 0, which no weekday converts to, to tell the tree that the week changed and not the day.
void FrameViews::OnWeekSelected()
{
    if (tree_ != nullptr)
        tree_->GetLogic().SelectWeekday(0);
}

// Passes -1, again outside the weekdays 1 to 7, so the tree can tell a new channel from a new
// week.
void FrameViews::OnChannelSelected()
{
    if (tree_ != nullptr)
        tree_->GetLogic().SelectWeekday(-1);
}

bool FrameViews::IsDatesToolBarOn() const { return tree_ != nullptr && tree_->GetLogic().IsDatesToolBarOn(); }

void FrameViews::SwitchMode(const ModeArguments& arguments)
{
    if (tree_ == nullptr)
        return;
    CatalogueTree::Request request;
    request.index = arguments.index;
    request.pattern = arguments.pattern;
    // Role 0 stands for no role given: tabOrRole then keeps the value it has in a fresh request,
    // while a role of 3 would be copied as 3.
    if (arguments.role != 0)
        request.tabOrRole = arguments.role;
    tree_->SwitchMode(request);
}

void FrameViews::SwitchToDays()
{
    if (tree_ != nullptr)
        tree_->GetLogic().SwitchToDays();
}

void FrameViews::SelectToday()
{
    if (tree_ != nullptr)
        tree_->GetLogic().SelectToday();
}

void FrameViews::LoadSettings()
{
    if (tree_ != nullptr)
        tree_->GetLogic().LoadSettings();
}

// The tree's search, told apart from the grid's overload above by its additional scope argument.
// The fourth flag differs too: here it skips the film texts, there it limits the search to titles.
// Without a tree the answer is false.
bool FrameViews::FindPattern(const std::string& pattern, bool wholeWord, bool forward, bool skipFilmTexts,
                             const CKdFilter* scope)
{
    return tree_ != nullptr && tree_->GetLogic().FindPattern(pattern, wholeWord, forward, skipFilmTexts, scope);
}

// ---- ProgrammeDossier ----

void FrameViews::ShowOverview(const DossierOverview& overview)
{
    if (dossier_ != nullptr)
        dossier_->GetLogic().ShowOverview(overview);
}

void FrameViews::SetSearchHit(const kd::SerialObject* hit)
{
    if (dossier_ != nullptr)
        dossier_->GetLogic().SetSearchHit(hit);
}

// ---- DossierCommandTarget ----

void FrameViews::ShowDossierDialog()
{
    if (dossier_ != nullptr)
        dossier_->GetLogic().ShowDossierDialog();
}

CommandState FrameViews::OnUpdateDossier() const
{
    // The second value, the check mark, is always false, as the command opens a dialog and has no
    // on or off state.
    return {dossier_ != nullptr && dossier_->GetLogic().CanShowDossierDialog(), false};
}

void FrameViews::SelectTabByCommand(int number)
{
    if (dossier_ != nullptr)
        dossier_->GetLogic().SelectTabByCommand(number);
}

void FrameViews::RefreshCurrentPane()
{
    if (dossier_ != nullptr)
        dossier_->GetLogic().RefreshCurrentPane();
}

void FrameViews::RecalcLayout()
{
    // Goes to the view's own window, since the layout is not the logic's work.
    if (dossier_ != nullptr)
        dossier_->Layout();
}

void FrameViews::ReloadStyleSheets()
{
    if (dossier_ != nullptr)
        dossier_->GetLogic().ReloadStyleSheets();
}

bool FrameViews::ShowsCatalogueFilm() const
{
    // Only -1 means that no catalogue item is shown; 0 is an item like any other, so this must not
    // become a test for zero.
    return dossier_ != nullptr && dossier_->GetLogic().GetCatalogueItem() != -1;
}

// ---- TreeGrid ----

void FrameViews::ShowProgrammes(std::uint16_t channel, std::time_t date, int kind)
{
    if (grid_ != nullptr)
        grid_->GetLogic().ShowProgrammes(channel, date, kind, nullptr, true, false);
}

bool FrameViews::FindInList(const std::string& pattern, bool wholeWord, bool forward, bool skipFilmTexts, int stage)
{
    return grid_ != nullptr && grid_->GetLogic().FindInList(pattern, wholeWord, forward, skipFilmTexts, stage);
}

bool FrameViews::SelectFilterByTitle(const std::string& title, bool selectLast)
{
    // No topic is passed to be selected; selectLast comes from the caller, whereas
    // ShowDayWithFilter fixes it at false.
    return grid_ != nullptr && grid_->GetLogic().SelectFilterByTitle(title, nullptr, selectLast);
}
