#pragma once
// The three views as the document and the commands see them: what concerns
// one goes to the main frame's view while there is one. The tree drives the
// grid and the grid the dossier pane through this class.

#include <cstdint>

#include <ctime>
#include <string>

#include "shell/frame/PlaceholderViews.h"
#include "views/CKdGridView.h"
#include "views/logic/ProgrammeDossier.h"
#include "views/logic/TreeGrid.h"

class CKdApp;
class CKdDossierView;
class CKdGridView;
class CKdTreeView;

class FrameViews : public PlaceholderViews, public ProgrammeDossier, public TreeGrid {
public:
    explicit FrameViews(CKdApp& app) : app_(app) {}

    // Null while no frame exists.
    void SetGridView(CKdGridView* grid) { grid_ = grid; }
    CKdGridView* GetGridView() const { return grid_; }
    void SetTreeView(CKdTreeView* tree) { tree_ = tree; }
    CKdTreeView* GetTreeView() const { return tree_; }
    void SetDossierView(CKdDossierView* dossier) { dossier_ = dossier; }
    CKdDossierView* GetDossierView() const { return dossier_; }

    // A database was opened or made: the tree and the grid start afresh.
    void OnDatabaseOpened();
    // The frame's 500-ms timer.
    void OnRefreshTimer();
    // The frame's bars were applied.
    void SetDatesToolBar(bool on);
    // The place the tree shows becomes the newest of the navigation
    // history, with the encyclopedia item and award shown (-1 none).
    void RecordHistory(std::int32_t item, std::int32_t award);
    // The day's programmes (0: today's) under the view filter of that title
    // (Windows-1251); false, the filter left as it was, when none has it.
    bool ShowDayWithFilter(std::time_t day, const std::string& filterTitle);
    // Deliveries for a film: the dossier shows them when it shows the film.
    void RefreshMovieTabs(const CKdMovie& film);
    // The shown programme's film got recommendations.
    void RefreshAdviceTab();
    void AppendLogLine(const CKdMovie& film);

    // ---- DocumentViews ----
    CKdTopic* GetShownProgramme() const override;
    void ShowProgramme(CKdTopic* topic) override;
    void BlankDossier() override;
    void RememberDossier() override;
    void RestoreDossier() override;
    void SaveTreeMode() override;
    void SaveColumnLayout() override;
    void RefreshAfterMerge(const std::vector<CKdUnit*>& touched) override;
    void RefreshFilmRows(CKdMovie& film) override;
    void RebuildTree() override;
    void RefillGrid(CKdTopic* around) override;

    // ---- GridCommandTarget ----
    void DeleteDubious() override;
    void ShiftBroadcastTimes() override;
    bool CanShiftBroadcast() const override;
    void ShowRepeatSearchResult() override;
    CommandState OnUpdateFindRepeats() const override;
    void AutoSelectDirectors() override;
    void AutoSelectFilms() override;
    void AutoSelectTitles() override;
    bool CanAutoSelectDirector() const override;
    bool CanAutoSelectFilm() const override;
    bool CanAutoSelectTitle() const override;
    void SetMarkOnSelection(std::uint8_t mark) override;
    void MarkMustSee() override;
    void RateAutomatically() override;
    CommandState OnUpdateClearMark() const override;
    CommandState OnUpdateMark(std::uint8_t mark) const override;
    CommandState OnUpdateRateAutomatically() const override;
    CommandState OnUpdateLoadReviews() const override;
    void DeleteAnnouncementsAndReviews() override;
    CommandState OnUpdateDeleteAnnouncements() const override;
    void StopReviewSearch() override;
    CommandState OnUpdateStopReviewSearch() const override;
    void SelectNextRow() override;
    void SelectPreviousRow() override;
    bool EditFilters() override;
    int GetSelectedRowCount() const override;
    void Refill() override;
    void BuildTabs() override;
    // Also the tree's.
    void OnChannelsChanged() override;
    void LoadGridSettings() override;
    FilterList GetFilterList() const override;
    void SelectFilter(int tab) override;
    void FindPattern(const std::string& pattern, bool wholeWord, bool forward, bool titlesOnly) override;

    // ---- TreeCommandTarget ----
    void OnWeekday(int weekday) override;
    CommandState OnUpdateWeekday(int weekday) const override;
    void OnNow() override;
    void OnToday() override;
    CommandState OnUpdateNow() const override;
    CommandState OnUpdateToday() const override;
    void OnWeekSelected() override;
    void OnChannelSelected() override;
    bool IsDatesToolBarOn() const override;
    void SwitchMode(const ModeArguments& arguments) override;
    void SwitchToDays() override;
    void SelectToday() override;
    void LoadSettings() override;
    bool FindPattern(const std::string& pattern, bool wholeWord, bool forward, bool skipFilmTexts,
                     const CKdFilter* scope) override;

    // ---- ProgrammeDossier ----
    void ShowProgrammeDossier(CKdTopic* topic) override { ShowProgramme(topic); }
    void ShowOverview(const DossierOverview& overview) override;
    void SetSearchHit(const kd::SerialObject* hit) override;
    CKdTopic* GetProgramme() const override { return GetShownProgramme(); }
    void ShowCatalogueItem(std::int32_t film, std::int32_t award) override;

    // ---- DossierCommandTarget ----
    void ShowDossierDialog() override;
    CommandState OnUpdateDossier() const override;
    void SelectTabByCommand(int number) override;
    void RefreshCurrentPane() override;
    void RecalcLayout() override;
    void ReloadStyleSheets() override;
    bool ShowsCatalogueFilm() const override;

    // ---- TreeGrid ----
    void ShowProgrammes(std::uint16_t channel, std::time_t date, int kind) override;
    bool FindInList(const std::string& pattern, bool wholeWord, bool forward, bool skipFilmTexts, int stage) override;
    bool SelectFilterByTitle(const std::string& title, bool selectLast) override;

private:
    template <class Call>
    void OnGrid(Call call)
    {
        if (grid_ != nullptr)
            call(grid_->GetCommands());
    }
    template <class Query>
    CommandState GridState(Query query) const
    {
        if (grid_ == nullptr)
            return {false, false};
        const GridCommands::ItemState state = query(grid_->GetCommands());
        return {state.enabled, state.checked};
    }
    // The tab of the tree's programme mode whose check mark a command carries.
    CommandState TabState(int tab) const;

    CKdApp& app_;
    CKdGridView* grid_ = nullptr;
    CKdTreeView* tree_ = nullptr;
    CKdDossierView* dossier_ = nullptr;
};
