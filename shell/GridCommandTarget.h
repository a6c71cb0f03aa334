#pragma once
// The programme grid as the application and document commands reach it: the
// operations on the focus programme and the selected rows, the view filters,
// the text search and the refills. The grid view implements it; every call
// comes on the user-interface thread.

#include <cstdint>
#include <string>
#include <vector>

#include "shell/CommandState.h"

class CKdFilter;

class GridCommandTarget {
public:
    // The view filters, which are the grid's tabs, in tab order.
    struct FilterList {
        std::vector<const CKdFilter*> filters;
        int current = -1; // none of them
    };

    virtual ~GridCommandTarget() = default;

    // ---- wizards on the focus programme ----
    virtual void DeleteDubious() = 0;
    virtual void ShiftBroadcastTimes() = 0;
    // Programme mode, a focus programme, and the kernel still holds the
    // expert that delivered it.
    virtual bool CanShiftBroadcast() const = 0;
    virtual void ShowRepeatSearchResult() = 0;
    virtual CommandState OnUpdateFindRepeats() const = 0;

    // ---- the choice dialogs for the selected rows ----
    virtual void AutoSelectDirectors() = 0;
    virtual void AutoSelectFilms() = 0;
    virtual void AutoSelectTitles() = 0;
    virtual bool CanAutoSelectDirector() const = 0;
    virtual bool CanAutoSelectFilm() const = 0;
    virtual bool CanAutoSelectTitle() const = 0;

    // ---- marks and ratings of the selected rows ----
    virtual int GetSelectedRowCount() const = 0;
    // Mark 0 clears; 2 to 4 are the ratings.
    virtual void SetMarkOnSelection(std::uint8_t mark) = 0;
    // Mark 1: the programmes go into the reminders list.
    virtual void MarkMustSee() = 0;
    virtual void RateAutomatically() = 0;
    virtual CommandState OnUpdateClearMark() const = 0;
    // Enabled with a focus programme, checked when its mark is this one.
    virtual CommandState OnUpdateMark(std::uint8_t mark) const = 0;
    virtual CommandState OnUpdateRateAutomatically() const = 0;

    // ---- reviews ----
    virtual CommandState OnUpdateLoadReviews() const = 0;
    virtual void DeleteAnnouncementsAndReviews() = 0;
    virtual CommandState OnUpdateDeleteAnnouncements() const = 0;
    // Asks the user itself.
    virtual void StopReviewSearch() = 0;
    virtual CommandState OnUpdateStopReviewSearch() const = 0;

    // ---- navigation and fills ----
    virtual void SelectNextRow() = 0;
    virtual void SelectPreviousRow() = 0;
    // Fills again with the last selection.
    virtual void Refill() = 0;
    // Rebuilds the tabs after the view mode changed.
    virtual void BuildTabs() = 0;
    virtual void OnChannelsChanged() = 0;
    // Rereads the settings after the options or a settings import.
    virtual void LoadGridSettings() = 0;

    // ---- filters and search ----
    // The filters dialog; true when the filters changed.
    virtual bool EditFilters() = 0;
    virtual FilterList GetFilterList() const = 0;
    virtual void SelectFilter(int tab) = 0;
    // From the focus row on; tells the user itself what it found.
    virtual void FindPattern(const std::string& pattern, bool wholeWord, bool forward, bool titlesOnly) = 0;
};
