#pragma once
// The programme grid commands' view of the running program: the document's
// operations with the jobs paused, the open encyclopedia, the progress
// windows, the tree and the dossier pane.

#include <memory>

#include "views/logic/GridCommandHost.h"

class CKdCatalogue;
class CKdCatalogueLookup;
class KadrumShell;

class ShellGridCommands : public GridCommandHost {
public:
    explicit ShellGridCommands(KadrumShell& shell);
    ~ShellGridCommands() override;

    void PauseJobs(bool pause) override;
    void SetModified() override;
    void CancelReviewSearch(CKdMovie& film) override;
    void DeleteAnnouncementsAndReviews(CKdMovie& film) override;
    void ShiftChannelTimes(CKdTopic& topic, int minutes) override;
    void DeleteDubiousPrograms(const CKdTopic& topic, const DubiousScope& scope) override;
    CatalogueLookup* GetCatalogueLookup() override;
    std::vector<std::string> GetCatalogueDirectors(std::uint32_t film) override;
    std::vector<std::string> GetCatalogueRussianTitles(std::uint32_t film) override;

    std::unique_ptr<ProgressSink> OpenMarkProgress() override;
    std::unique_ptr<ProgressSink> OpenAutoRatingProgress() override;
    std::optional<int> RunTimeShift(CKdTopic& topic) override;
    std::optional<DubiousScope> RunDubiousRemoval(CKdTopic& topic) override;
    void RunDirectorsChoice(const std::vector<std::string>& directors) override;
    void RunFilmsChoice(const std::vector<std::string>& films) override;
    void RunTitlesChoice(const std::vector<std::string>& titles) override;
    RepeatSearch RunRepeatSearch(CKdTopic& topic) override;
    bool RunFiltersDialog() override;

    bool SelectNeighbourNode(bool next) override;
    void ShowProgrammeDay(CKdTopic& topic) override;
    void RefreshDossierPanes() override;

private:
    KadrumShell& shell_;
    // Made again whenever another encyclopedia is open.
    std::unique_ptr<CKdCatalogueLookup> lookup_;
    const CKdCatalogue* lookupOf_ = nullptr;
};
