#pragma once
// The three views as the document and the commands see them, with the
// navigation tree and the programme grid in place: what concerns either
// goes to the main frame's view while there is one. The tree drives the
// grid through this class. The dossier pane is still a stand-in that
// remembers the programme the grid shows it.

#include <cstdint>

#include <ctime>
#include <string>

#include "shell/frame/PlaceholderViews.h"
#include "views/logic/ProgrammeDossier.h"
#include "views/logic/TreeGrid.h"

class CKdApp;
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

    // ---- DocumentViews ----
    void SaveTreeMode() override;
    void SaveColumnLayout() override;
    void RefreshAfterMerge(const std::vector<CKdUnit*>& touched) override;
    void RefreshFilmRows(CKdMovie& film) override;
    void RebuildTree() override;
    void RefillGrid(CKdTopic* around) override;

    // ---- GridCommandTarget ----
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
    void SetSearchHit(const kd::SerialObject*) override {}
    CKdTopic* GetProgramme() const override { return GetShownProgramme(); }

    // ---- TreeGrid ----
    void ShowProgrammes(std::uint16_t channel, std::time_t date, int kind) override;
    bool FindInList(const std::string& pattern, bool wholeWord, bool forward, bool skipFilmTexts, int stage) override;
    bool SelectFilterByTitle(const std::string& title, bool selectLast) override;

private:
    // The tab of the tree's programme mode whose check mark a command carries.
    CommandState TabState(int tab) const;

    CKdApp& app_;
    CKdGridView* grid_ = nullptr;
    CKdTreeView* tree_ = nullptr;
};
