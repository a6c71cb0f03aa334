#pragma once
// The dossier pane without its window. For the programme the grid selects
// it keeps a row of tabs (overview, encyclopedia, recommendations,
// announcements, the review search's log, one tab per review) with one page
// per pane, written from the model's XML through the design's style sheets
// or exported from a review, and rewritten only while marked dirty; in the
// encyclopedia modes it shows one encyclopedia film. It chooses the tab a
// programme opens on (the review or recommendation a search found, the
// review given, or the kind of tab the user chose last), follows the
// program's own links to the encyclopedia lists, and keeps the files it
// exported for review pages so that it deletes them itself. Each pane's page
// comes back scrolled to where the user left it.
//
// The shown programme is held by ProgrammeHandle: a programme the database
// deleted is never followed. Review and recommendation pointers are only
// compared, or followed after they are found in the live film's lists.
//
// Everything runs on the user-interface thread.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "views/logic/DossierPage.h"
#include "views/logic/ExportedReviewFiles.h"
#include "views/logic/ProgrammeDossier.h"
#include "views/logic/ProgrammeHandle.h"

class CKdMovie;
class CKdReview;
class CKdTopic;
class DossierHost;
class DossierWidget;

class DossierView : public ProgrammeDossier {
public:
    // The sheets of the design, in this order.
    enum Sheet { kOverviewSheet, kAdviceSheet, kAnnounceSheet, kCatalogueSheet, kSheetCount };
    static const std::array<const char*, kSheetCount> kSheetNames;
    // The digit keys' commands less one: the key 1 selects tab 0.
    static constexpr int kFirstTabCommand = 32839;

    explicit DossierView(DossierWidget& widget);
    DossierView(const DossierView&) = delete;
    DossierView& operator=(const DossierView&) = delete;

    void Attach(DossierHost* host) { host_ = host; }
    // Reads the sheets and shows nothing.
    void OnInitialUpdate();

    // ---- what is shown ----

    // The review, when given, is the tab to select.
    void ShowProgrammeDossier(CKdTopic* topic, const CKdReview* review);
    // -1 clears the pane; the award goes to the navigation history.
    void ShowCatalogueItem(std::int32_t index, std::int32_t award) override;
    std::int32_t GetCatalogueItem() const { return catalogueFilm_; }
    // Keeps the programme or film shown and shows no programme; Restore
    // shows the programme again while the database still holds it, else the
    // film.
    void Remember();
    void Restore();

    // ---- ProgrammeDossier ----
    void ShowProgrammeDossier(CKdTopic* topic) override { ShowProgrammeDossier(topic, nullptr); }
    void ShowOverview(const DossierOverview& overview) override;
    const DossierOverview& GetOverview() const { return overview_; }
    void SetSearchHit(const kd::SerialObject* hit) override { searchHit_ = hit; }
    CKdTopic* GetProgramme() const override;

    // ---- deliveries and refreshes ----

    // The film got reviews or announcements; for another film nothing.
    void RefreshMovieTabs(const CKdMovie& film);
    void RefreshAdviceTab(const CKdMovie& film);
    void AppendLogLine(const CKdMovie& film);
    void RefreshPanes();
    void ReloadStyleSheets();
    void BlankAllPanes();
    void RefreshCurrentPane();

    // ---- the user ----

    // The tab strip's current tab changed.
    void OnTabChanged();
    void SelectTabByCommand(int number);
    bool CanShowDossierDialog() const;
    void ShowDossierDialog();
    // A link of a page that follows links (see DossierPage); the browser
    // was kept from going there. Opens the encyclopedia list it names.
    void FollowLink(const std::string& url);

    // ---- state ----

    // The pane a tab shows; -1 for the log tab and for no tab.
    int PaneOfTab(int tab) const;
    // Grows the panes to the index.
    const DossierPage& GetPage(int pane);
    // The pane whose page the browser shows; -1 none.
    int GetShownPane() const { return shownPane_; }
    const std::string& GetRememberedTitle() const { return rememberedTitle_; }
    int GetReviewCounter() const { return reviewCounter_; }

private:
    // The tabs of the shown programme besides the first two.
    struct Tabs {
        bool advice = false;
        bool announce = false;
        bool log = false;
        std::vector<const CKdReview*> reviews;
    };

    CKdMovie* ShownFilm() const;
    DossierPage& Page(int pane);
    void ClearTabs();
    void MarkAllDirty();
    int AdvicePosition() const { return tabs_.advice ? 2 : -1; }
    int AnnouncePosition() const { return tabs_.announce ? 2 + (tabs_.advice ? 1 : 0) : -1; }
    int LogPosition() const;
    int FirstReviewPosition() const { return LogPosition() + (tabs_.log ? 1 : 0); }
    // The tab the programme opens on, -1 for none chosen.
    int ChooseTab(const CKdMovie* film, const CKdReview* review) const;
    void FillLogList();
    void RenderTab(int tab);
    void RenderOverview();
    // Writes the page of the tab's pane (nothing for the log tab).
    void WritePane(int tab, int pane);
    void WriteTransformed(DossierPage& page, const std::string& xml, Sheet sheet);
    void WriteReview(DossierPage& page, CKdReview& review);
    void WriteMessage(DossierPage& page, const std::string& text);
    void UpdatePaneVisibility();
    // The overview goes, as something else is shown.
    void PutOverviewAway();
    void Show(int pane, bool force);
    // The scroll of the page the browser shows goes to its pane.
    void KeepScroll();
    // The review while the shown film still holds it; null otherwise.
    CKdReview* LiveReview(const CKdReview* review) const;

    DossierWidget& widget_;
    DossierHost* host_ = nullptr;
    std::string rememberedTitle_;
    std::vector<DossierPage> pages_;
    std::array<std::string, kSheetCount> sheets_;
    ProgrammeHandle shown_;
    std::int32_t catalogueFilm_ = -1;
    const kd::SerialObject* searchHit_ = nullptr;
    int reviewCounter_ = 0;
    bool linkRefresh_ = false;
    Tabs tabs_;
    ExportedReviewFiles exported_;
    ProgrammeHandle keptProgramme_;
    std::int32_t keptFilm_ = -1;
    int shownPane_ = -1;
    unsigned shownGeneration_ = 0;
    DossierOverview overview_;
};
