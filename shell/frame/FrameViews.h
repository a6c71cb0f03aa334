#pragma once
// The three views as the document and the commands see them, with the
// programme grid in place: what concerns the grid goes to the main frame's
// grid view while there is one; the navigation tree and the dossier pane
// are still stand-ins, the dossier remembering the programme the grid shows
// it.

#include <ctime>
#include <string>

#include "shell/frame/PlaceholderViews.h"
#include "views/logic/ProgrammeDossier.h"

class CKdGridView;

class FrameViews : public PlaceholderViews, public ProgrammeDossier {
public:
    // Null while no frame exists.
    void SetGridView(CKdGridView* grid) { grid_ = grid; }
    CKdGridView* GetGridView() const { return grid_; }

    // A database was opened or made: the grid starts afresh.
    void OnDatabaseOpened();
    // The frame's 500-ms timer.
    void OnRefreshTimer();
    // The day's programmes (0: today's) under the view filter of that title
    // (Windows-1251); false, the filter left as it was, when none has it.
    bool ShowDayWithFilter(std::time_t day, const std::string& filterTitle);

    // ---- DocumentViews ----
    void SaveColumnLayout() override;
    void RefreshAfterMerge(const std::vector<CKdUnit*>& touched) override;
    void RefreshFilmRows(CKdMovie& film) override;
    void RefillGrid(CKdTopic* around) override;

    // ---- GridCommandTarget ----
    int GetSelectedRowCount() const override;
    void Refill() override;
    void BuildTabs() override;
    void OnChannelsChanged() override;
    void LoadGridSettings() override;
    FilterList GetFilterList() const override;
    void SelectFilter(int tab) override;

    // ---- TreeCommandTarget ----
    // Until the tree exists: today's programmes of all channels.
    void SelectToday() override;

    // ---- ProgrammeDossier ----
    void ShowProgrammeDossier(CKdTopic* topic) override { ShowProgramme(topic); }
    void SetSearchHit(const kd::SerialObject*) override {}
    CKdTopic* GetProgramme() const override { return GetShownProgramme(); }

private:
    CKdGridView* grid_ = nullptr;
};
