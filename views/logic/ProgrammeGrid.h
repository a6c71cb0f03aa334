#pragma once
// The programme grid without its window: the view filters and the current
// one, the columns set up for a fill's shape, the fill of a channel or all
// channels for the current moment, a day or a week, the refills of the
// "now" list, the in-place refresh of changed rows, the sort and the count
// text. What a fill shows is kept as the shown channel, date and kind, so
// every refill repeats it.
//
// Rows hold their programmes by ProgrammeHandle and every use of a row's
// programme resolves it against the open database first: a row whose
// programme the database no longer holds is never followed.
//
// Everything runs on the user-interface thread.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "platform/settings/SettingsStore.h"
#include "views/logic/CatalogueGridMode.h"
#include "views/logic/ChannelIndex.h"
#include "views/logic/GridModel.h"
#include "views/logic/GridSettings.h"
#include "views/logic/ProgrammeColumnLayout.h"
#include "views/logic/ProgrammeHandle.h"
#include "views/logic/ViewFilterList.h"

namespace kd {
class SerialObject;
}
class CKdMovie;
class CKdTopic;
class CKdUnit;
class GridHost;
class GridWidget;
class NowWindow;
class ProgrammeDossier;
class ProgrammeRowFill;

class ProgrammeGrid {
public:
    static constexpr int kNow = 1;
    static constexpr int kDay = 2;
    static constexpr int kWeek = 3;

    ProgrammeGrid(GridWidget& widget, kd::SettingsStore& settings);
    ~ProgrammeGrid();
    ProgrammeGrid(const ProgrammeGrid&) = delete;
    ProgrammeGrid& operator=(const ProgrammeGrid&) = delete;

    // Until attached (and while the host has no database) fills show nothing.
    void Attach(GridHost* host, ProgrammeDossier* dossier);

    GridModel& GetModel() { return model_; }
    // The grid as the navigation tree's encyclopedia modes drive it.
    CatalogueGridMode& GetCatalogueMode() { return catalogueMode_; }
    // Whether the rows are encyclopedia films rather than programmes.
    bool InCatalogueMode() const { return catalogueMode_.GetMode() != 0; }
    const GridModel& GetModel() const { return model_; }

    // ---- set-up ----

    // A database was opened or made: filters, settings, channel lists and
    // image lists afresh, the grid emptied and set up for a week.
    void OnInitialUpdate();
    void LoadFilters();
    // After the options or a settings import; refills unless told not to.
    void LoadGridSettings(bool noRefill);
    void SetupProgrammeColumns(int kind, bool allChannels, bool movieColumns);
    // The current filter's layout when none is given.
    void SaveColumnLayout(const CKdFilter* filter = nullptr);
    void CopyChannelLists();
    // The tabs of the view filters, the remembered one selected. In an
    // encyclopedia mode a stored place gives the tab and the row to select.
    void BuildTabs(std::optional<int> placeTab = std::nullopt, std::optional<std::uint32_t> placeItem = std::nullopt);
    // Before the window goes: layout and tab are kept.
    void OnDestroy();

    // ---- fills ----

    // channel 0 for all channels; date a day value; kind 1 now, 2 day, 3
    // week. The programme (null: the focus row's) is selected again when it
    // is shown, else the first or with selectLast the last row.
    void ShowProgrammes(std::uint16_t channel, std::time_t date, int kind, CKdTopic* select, bool saveLayout,
                        bool selectLast);
    void Refill(CKdTopic* select);
    void OnRefreshTimer();
    void OnChannelsChanged();

    // The rows of these programmes or films get their load-state and mark
    // cells anew; with removeUnmatched rows the filter no longer takes go
    // (not the one the dossier shows). Programmes of the list that the
    // shown selection takes and no row shows are appended.
    void RefreshProgrammeRows(const std::vector<CKdTopic*>& programmes, bool states, bool marks,
                              bool removeUnmatched);
    void RefreshProgrammeRows(const std::vector<CKdMovie*>& films, bool states, bool marks, bool removeUnmatched);
    void RefreshProgrammeRow(CKdTopic* programme, bool states, bool marks, bool removeUnmatched);
    void RefreshProgrammeRow(CKdMovie* film, bool states, bool marks, bool removeUnmatched);
    // After a merge changed these channel-days: rows of programmes that went
    // are deleted, rows of their programmes are written anew where they
    // stand, and their programmes the grid should show are appended.
    void RefreshAfterMerge(const std::vector<CKdUnit*>& touched);

    // After the dossier editor changed titles.
    void UpdateMovieTitleCells(CKdMovie& film);
    void UpdateProgrammeTitleCell(CKdTopic& programme);

    void UpdateShownCountText();

    // ---- filters and tabs ----

    const std::vector<CKdFilter>& GetFilters() const { return filters_.Filters(); }
    // -1 when there is none.
    int GetCurrentFilterIndex() const { return currentFilter_; }
    const CKdFilter* GetCurrentFilter() const;
    void SelectFilter(int index, CKdTopic* select, bool selectLast);
    // Compared in lower case; an empty title takes the first filter. False
    // (nothing changes) when no filter has the title.
    bool SelectFilterByTitle(const std::string& title, CKdTopic* select, bool selectLast);
    void OnTabChanged(int index);
    // The filter of the selected tab becomes the current one; nothing is
    // filled (the filters were loaded again).
    void TakeSelectedTabFilter();

    // ---- text search ----

    // From the focus row on in the direction, with the wrap question at the
    // end of the list; tells the user when nothing is found.
    void FindPattern(const std::string& pattern, bool wholeWord, bool forward, bool titlesOnly);
    // One stage of the tree's search around the focus row (TreeGrid's
    // stages); true on a hit, which is selected.
    bool FindInList(const std::string& pattern, bool wholeWord, bool forward, bool titlesOnly, int stage);

    // ---- the window's events ----

    void OnGridFocusChanged(int row);
    // A click on a column header: that column sorts, again the other way.
    void OnHeaderClicked(int column);
    void OnColumnResized(int column, int width);

    // ---- rows ----

    // The row's programme while the database holds it; null otherwise.
    CKdTopic* GetRowProgramme(int row) const;
    CKdTopic* GetFocusProgramme() const;
    // The rows a command acts on: the focus row alone when the focus lies
    // outside the selected block or the block is one row, else the block's
    // selected rows.
    std::vector<int> GetCommandRows() const;
    int GetSelectedRowCount() const;

    // ---- what is shown ----

    std::uint16_t GetShownChannel() const { return shownChannel_; }
    std::time_t GetShownDate() const { return shownDate_; }
    int GetShownKind() const { return shownKind_; }
    std::time_t GetLastFill() const { return lastFill_; }
    const std::string& GetCaption() const { return caption_; }
    const ProgrammeColumnLayout::Shape& GetShape() const { return shape_; }
    const GridSettings& GetSettings() const { return gridSettings_; }
    // The programme the next fill selects (set when programme mode is left).
    void SetPendingProgramme(CKdTopic* programme) { pending_ = ProgrammeHandle(programme); }

    // The day value the "now" list is centred on: the local date of the
    // moment.
    static std::time_t NowDate(std::time_t now);

private:
    struct Selection {
        std::uint16_t channel = 0;
        std::time_t date = 0;
        int kind = 0;
    };

    CKdBase* Database() const;
    ProgrammeRowFill MakeRowFill(const NowWindow& now, int kind) const;
    // Calls `take` for each programme of the selection in channel-day order
    // that passes the day, "now" and archive tests; with subscribedOnly
    // only channels the user subscribed to.
    template <class Take>
    void ForEachShown(const Selection& selection, const NowWindow& now, bool subscribedOnly, Take take) const;
    void SetCaption(const std::string& caption);
    void SelectAndShow(int row, int column);
    void ShowDossier(CKdTopic* topic, const kd::SerialObject* hit = nullptr);
    // No row is in focus: the dossier shows no programme but the overview
    // of the list asked for; `unfiltered` programmes were there before the
    // filter.
    void ShowOverview(std::uint16_t channel, std::time_t date, int kind, std::size_t unfiltered);
    // The rows from first to last in the direction; nothing when the range
    // is empty or leaves the rows. The first hit is selected and shown with
    // what matched.
    bool SearchRows(int first, int last, bool forward, const std::string& pattern, bool wholeWord, bool titlesOnly);
    // The focus row while it is one of the rows, else -1.
    int SearchFocusRow() const;
    // The refresh of rows that belong to a list; `belongs` takes a live
    // programme.
    template <class Belongs>
    void RefreshRows(Belongs belongs, bool states, bool marks, bool removeUnmatched, bool rewrite);
    // Deletes the rows whose programmes the database no longer holds; true
    // when one went.
    bool DropStaleRows();

    GridWidget& widget_;
    kd::SettingsStore& settings_;
    GridHost* host_ = nullptr;
    ProgrammeDossier* dossier_ = nullptr;
    GridModel model_;
    CatalogueGridMode catalogueMode_ {model_, widget_, settings_};
    ViewFilterList filters_;
    int currentFilter_ = -1;
    GridSettings gridSettings_;
    ProgrammeColumnLayout::Shape shape_;
    ChannelIndex databaseChannels_;
    ChannelIndex kernelChannels_;
    bool initialised_ = false;
    bool forceRebuild_ = false;
    ProgrammeHandle pending_;
    std::time_t lastFill_ = 0;
    std::uint16_t shownChannel_ = 0;
    std::time_t shownDate_ = 0;
    int shownKind_ = 0;
    std::string caption_;
};
