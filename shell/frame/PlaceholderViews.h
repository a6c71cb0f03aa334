/*
 * Lets one object stand behind four interfaces at once, so callers that hold it as document views,
 * grid, tree or dossier reach the same state. That state is two programme pointers: ShowProgramme
 * and BlankDossier set the shown one, RememberDossier moves it to the kept one and RestoreDossier
 * copies it back. The other overrides have an empty body or a fixed answer: false, zero, an empty
 * list or Off(). A caller that asks before it acts therefore finds its command unavailable.
 */
#pragma once
// The navigation tree, the programme grid and the dossier pane as the
// document and the commands see them, until the views are built: they
// remember the shown programme, offer nothing to act on and ignore the rest.

#include "shell/CommandState.h"
#include "shell/DocumentViews.h"
#include "shell/DossierCommandTarget.h"
#include "shell/GridCommandTarget.h"
#include "shell/TreeCommandTarget.h"

class PlaceholderViews : public DocumentViews,
                         public GridCommandTarget,
                         public TreeCommandTarget,
                         public DossierCommandTarget {
public:
    // ---- DocumentViews ----
    void SaveTreeMode() override {}
    void SaveColumnLayout() override {}
    CKdTopic* GetShownProgramme() const override { return shown_; }
    // Stores the pointer alone. The topic is neither copied nor owned, so it has to stay alive
    // while it is shown; null means that nothing is shown.
    void ShowProgramme(CKdTopic* topic) override { shown_ = topic; }
    void BlankDossier() override { shown_ = nullptr; }
    // Call it once before the matching restore. With A shown it leaves kept_ = A and shown_ =
    // null; a second call in a row would put that null into kept_ and lose A.
    void RememberDossier() override
    {
        kept_ = shown_;
        shown_ = nullptr;
    }
    // kept_ stays as it is, so a repeated restore brings back the same programme.
    void RestoreDossier() override { shown_ = kept_; }
    void RefreshAfterMerge(const std::vector<CKdUnit*>&) override {}
    void RefreshFilmRows(CKdMovie&) override {}
    void RebuildTree() override {}
    void RefillGrid(CKdTopic*) override {}

    // ---- GridCommandTarget ----
    void DeleteDubious() override {}
    void ShiftBroadcastTimes() override {}
    bool CanShiftBroadcast() const override { return false; }
    void ShowRepeatSearchResult() override {}
    CommandState OnUpdateFindRepeats() const override { return Off(); }
    void AutoSelectDirectors() override {}
    void AutoSelectFilms() override {}
    void AutoSelectTitles() override {}
    bool CanAutoSelectDirector() const override { return false; }
    bool CanAutoSelectFilm() const override { return false; }
    bool CanAutoSelectTitle() const override { return false; }
    int GetSelectedRowCount() const override { return 0; }
    void SetMarkOnSelection(std::uint8_t) override {}
    void MarkMustSee() override {}
    void RateAutomatically() override {}
    CommandState OnUpdateClearMark() const override { return Off(); }
    CommandState OnUpdateMark(std::uint8_t) const override { return Off(); }
    CommandState OnUpdateRateAutomatically() const override { return Off(); }
    CommandState OnUpdateLoadReviews() const override { return Off(); }
    void DeleteAnnouncementsAndReviews() override {}
    CommandState OnUpdateDeleteAnnouncements() const override { return Off(); }
    void StopReviewSearch() override {}
    CommandState OnUpdateStopReviewSearch() const override { return Off(); }
    void SelectNextRow() override {}
    void SelectPreviousRow() override {}
    void Refill() override {}
    void BuildTabs() override {}
    void OnChannelsChanged() override {}
    void LoadGridSettings() override {}
    bool EditFilters() override { return false; }
    FilterList GetFilterList() const override { return {}; }
    void SelectFilter(int) override {}
    // The tree's FindPattern below takes a fifth parameter, the filter. That makes the two
    // separate overloads, so one class can override both although their return types differ.
    void FindPattern(const std::string&, bool, bool, bool) override {}

    // ---- TreeCommandTarget ----
    void OnWeekday(int) override {}
    CommandState OnUpdateWeekday(int) const override { return Off(); }
    void OnNow() override {}
    void OnToday() override {}
    CommandState OnUpdateNow() const override { return Off(); }
    CommandState OnUpdateToday() const override { return Off(); }
    void OnWeekSelected() override {}
    void OnChannelSelected() override {}
    bool IsDatesToolBarOn() const override { return false; }
    void SwitchMode(const ModeArguments&) override {}
    void SwitchToDays() override {}
    void SelectToday() override {}
    void LoadSettings() override {}
    bool FindPattern(const std::string&, bool, bool, bool, const CKdFilter*) override { return false; }

    // ---- DossierCommandTarget ----
    void ShowDossierDialog() override {}
    CommandState OnUpdateDossier() const override { return Off(); }
    void SelectTabByCommand(int) override {}
    void RefreshCurrentPane() override {}
    void RecalcLayout() override {}
    void ReloadStyleSheets() override {}
    bool ShowsCatalogueFilm() const override { return false; }

private:
    // The one answer of the OnUpdate methods, with both flags false.
    static CommandState Off() { return CommandState {false, false}; }

    // Both pointers are borrowed and start as null, so a restore without an earlier remember shows
    // nothing.
    CKdTopic* shown_ = nullptr;
    CKdTopic* kept_ = nullptr;
};
