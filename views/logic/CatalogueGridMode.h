#pragma once
// The programme grid in the encyclopedia modes: the tabs of the mode, the
// encyclopedia columns, the lists the navigation tree hands it and their
// fills by the selected tab, the row selected after a fill and the dossier
// pane following the focus row. It works on the grid's own model and
// window; the programme grid hands its calls over while an encyclopedia
// mode is shown.
//
// Everything runs on the user-interface thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/settings/SettingsStore.h"
#include "views/logic/CKdFilter.h"
#include "views/logic/CatalogueTreeGrid.h"

class CKdCatalogue;
class CatalogueGridList;
class GridHost;
class GridModel;
class GridWidget;
class ProgrammeDossier;

class CatalogueGridMode : public CatalogueTreeGrid {
public:
    CatalogueGridMode(GridModel& model, GridWidget& widget, kd::SettingsStore& settings);
    ~CatalogueGridMode() override;
    CatalogueGridMode(const CatalogueGridMode&) = delete;
    CatalogueGridMode& operator=(const CatalogueGridMode&) = delete;

    void Attach(GridHost* host, ProgrammeDossier* dossier);

    // The mode's tabs (the view filters give the genre tabs) and columns; a
    // place gives the tab and the item to select.
    void BuildTabs(int mode, const std::vector<CKdFilter>& filters, std::optional<int> tab = std::nullopt,
                   std::optional<std::uint32_t> item = std::nullopt);
    void OnTabChanged(int tab);
    void OnFocusChanged(int row);
    // A stored place shown again while the tree already shows it: on the
    // place's tab the row of the title entry (of the award in the festivals
    // mode) is selected; on another tab that tab is shown with the row.
    void SelectCatalogueRow(int tab, std::uint32_t entry);
    void SelectAwardRow(int tab, std::optional<std::uint32_t> entry, std::uint32_t award, bool awardColumns);
    int GetSelectedTab() const;
    // The title entry a place keeps for the film shown: the focus row's when
    // it lists the film, else the film's Russian title; -1 for none.
    std::int32_t ShownTitleEntry(std::uint32_t film);
    // Widths and sort of the shown columns.
    void SaveLayout() const;
    int GetMode() const { return mode_; }
    // Back to the programme: the layout is kept and the grid no longer ours.
    void Leave();

    // ---- CatalogueTreeGrid ----
    void ShowFilmList(const std::string& caption, const std::vector<std::uint32_t>& films, std::int32_t person,
                      std::uint32_t role) override;
    void ShowTitleList(const std::string& caption, const std::vector<std::uint32_t>& entries,
                       std::int32_t select) override;
    void ShowAwardSet(const std::string& caption, const std::vector<std::uint32_t>& awards,
                      bool awardColumns) override;

private:
    CatalogueGridList* List();
    void SetupColumns(bool awardColumns);
    void FillFilms(std::optional<std::uint32_t> filmToSelect);
    void FillAwards(bool awardColumns);
    // Selects the row (none: -1) and shows it in the dossier.
    void Finish(int row, std::int32_t award);
    // The dossier shows the row's film (the encyclopedia's film record) and
    // award; -1 clears it.
    void ShowRow(int row, std::int32_t award);
    std::string TabTitle() const;
    // The tab when the mode has it, else the first.
    int ValidTab(int tab) const;

    GridModel& model_;
    GridWidget& widget_;
    kd::SettingsStore& settings_;
    GridHost* host_ = nullptr;
    ProgrammeDossier* dossier_ = nullptr;
    std::unique_ptr<CatalogueGridList> list_;
    const CKdCatalogue* listOf_ = nullptr;
    int mode_ = 0;
    bool awardColumns_ = false;
    std::vector<CKdFilter> filters_;
    std::optional<std::uint32_t> itemToSelect_;
};
