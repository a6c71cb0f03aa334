#pragma once
// What the grid's commands need of the running program beyond the grid:
// the document's programme operations, the open encyclopedia for automatic
// rating and the encyclopedia lists, the progress windows and dialogs the
// commands open, the navigation tree's steps, the switch to a programme's
// day and the dossier's refresh. The shell implements it; tests use a
// recording fake. Texts are Windows-1251.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CatalogueLookup;
class CKdMovie;
class CKdTopic;
class ProgressSink;

class GridCommandHost {
public:
    // What the removal of doubtful programmes covers.
    struct DubiousScope {
        int days = 0; // 0 one day, 1 one week, 2 the whole database
        bool allChannels = false;
    };
    // How the repeat-broadcast search ended.
    struct RepeatSearch {
        bool nothingFound = false;
        // Ended with its finish button on a chosen programme (null none).
        bool finished = false;
        CKdTopic* chosen = nullptr;
    };

    virtual ~GridCommandHost() = default;

    // ---- the model, with the jobs paused around changes ----
    virtual void PauseJobs(bool pause) = 0;
    virtual void SetModified() = 0;
    virtual void CancelReviewSearch(CKdMovie& film) = 0;
    virtual void DeleteAnnouncementsAndReviews(CKdMovie& film) = 0;
    virtual void ShiftChannelTimes(CKdTopic& topic, int minutes) = 0;
    virtual void DeleteDubiousPrograms(const CKdTopic& topic, const DubiousScope& scope) = 0;
    // Null while no encyclopedia is open.
    virtual CatalogueLookup* GetCatalogueLookup() = 0;
    // An encyclopedia film's directors (stored order), and its titles that
    // carry the Russian-title flag; nothing without an encyclopedia.
    virtual std::vector<std::string> GetCatalogueDirectors(std::uint32_t film) = 0;
    virtual std::vector<std::string> GetCatalogueRussianTitles(std::uint32_t film) = 0;

    // ---- windows ----
    // Open while the pointer lives.
    virtual std::unique_ptr<ProgressSink> OpenMarkProgress() = 0;
    virtual std::unique_ptr<ProgressSink> OpenAutoRatingProgress() = 0;
    // The shift in minutes on OK.
    virtual std::optional<int> RunTimeShift(CKdTopic& topic) = 0;
    virtual std::optional<DubiousScope> RunDubiousRemoval(CKdTopic& topic) = 0;
    virtual void RunDirectorsChoice(const std::vector<std::string>& directors) = 0;
    virtual void RunFilmsChoice(const std::vector<std::string>& films) = 0;
    virtual void RunTitlesChoice(const std::vector<std::string>& titles) = 0;
    virtual RepeatSearch RunRepeatSearch(CKdTopic& topic) = 0;
    // The filters list dialog on the view filters of the settings; true on
    // OK (the filters were written back).
    virtual bool RunFiltersDialog() = 0;

    // ---- the other views ----
    // The navigation tree's next or previous node at the same depth, which
    // refills the grid; false when there is none.
    virtual bool SelectNeighbourNode(bool next) = 0;
    // Programme mode with its bars and tabs, the tree on the programme's day.
    virtual void ShowProgrammeDay(CKdTopic& topic) = 0;
    // The dossier pane refills its log and repaints.
    virtual void RefreshDossierPanes() = 0;
};
