#pragma once
// The programme grid's commands on the focus programme and the selected
// rows (ProgrammeGrid::GetCommandRows): marks and ratings, the automatic
// rating, the review search's stop and the deletion of announcements and
// reviews, the choice dialogs of the automatic selection, stepping through
// rows and tree nodes, the filters dialog, the repeat search, the time
// shift and the removal of doubtful programmes, with the rules that enable
// and check their menu items. Every change of the model runs with the jobs
// paused and the program busy.

#include <cstdint>
#include <string>
#include <vector>

class CKdTopic;
class GridCommandHost;
class GridHost;
class GridWidget;
class ProgrammeDossier;
class ProgrammeGrid;

class GridCommands {
public:
    struct ItemState {
        bool enabled = false;
        bool checked = false;
        bool operator==(const ItemState&) const = default;
    };

    GridCommands(ProgrammeGrid& grid, GridWidget& widget) : grid_(grid), widget_(widget) {}

    void Attach(GridHost* host, ProgrammeDossier* dossier, GridCommandHost* commands);

    // ---- marks ----
    // 0 clears; 2 to 4 rate.
    void SetMarkOnSelection(std::uint8_t mark);
    void MarkMustSee();
    void RateAutomatically();
    ItemState OnUpdateClearMark() const;
    ItemState OnUpdateMark(std::uint8_t mark) const;
    ItemState OnUpdateRateAutomatically() const;
    // One row: the mark set (6: the automatic test decides), the mark
    // cells of every row whose programme changed redrawn; true when the
    // row's programme was selected (mark 6) or changed.
    bool MarkRow(int row, std::uint8_t mark);

    // ---- reviews ----
    void StopReviewSearch();
    void DeleteAnnouncementsAndReviews();
    ItemState OnUpdateLoadReviews() const;
    ItemState OnUpdateStopReviewSearch() const;
    ItemState OnUpdateDeleteAnnouncements() const;

    // ---- automatic selection ----
    void CollectDirectors(int row, std::vector<std::string>& list) const;
    void CollectFilmTitles(int row, std::vector<std::string>& list) const;
    void AutoSelectDirectors();
    void AutoSelectFilms();
    void AutoSelectTitles();
    bool CanAutoSelectDirector() const;
    bool CanAutoSelectFilm() const;
    bool CanAutoSelectTitle() const;
    // Adds the text unless an equal one is in the list.
    static void AddUniqueText(std::vector<std::string>& list, const std::string& text);

    // ---- stepping ----
    void SelectNextRow();
    void SelectPreviousRow();

    // ---- dialogs ----
    // True when the filters changed.
    bool EditFilters();
    void ShowRepeatSearchResult();
    ItemState OnUpdateFindRepeats() const;
    void ShiftBroadcastTimes();
    void DeleteDubious();
    bool CanShiftBroadcast() const;

private:
    bool InProgrammes() const;
    CKdTopic* FocusProgramme() const;
    // The encyclopedia film of a row of the encyclopedia lists.
    bool HasFocusItem() const;
    // Some programme was delivered after the last start-time check: the
    // message is shown and the caller stops.
    bool RefusedBeforeCheck(const char* messageUtf8) const;
    void MarkSelection(std::uint8_t mark, bool withProgress);
    void ShowRow(int row, int column);

    ProgrammeGrid& grid_;
    GridWidget& widget_;
    GridHost* host_ = nullptr;
    ProgrammeDossier* dossier_ = nullptr;
    GridCommandHost* commands_ = nullptr;
};
