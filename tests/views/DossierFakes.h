/*
 * Lets tests run the dossier logic without a window, a program or a real encyclopedia. The view
 * writes tabs, pages and log lines into the widget, and asks the host for the kernel, the database
 * and the catalogue, which then answers its searches. Answers come from public fields that a test
 * fills beforehand; calls are kept in other public fields, as the last value, a counter or a
 * growing list. Nothing resets these between steps, so a test compares a counter with its earlier
 * value.
 */
#pragma once
// Recording stand-ins for what the dossier pane's logic drives and asks: the
// pane's window, the running program and the encyclopedia.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "views/logic/DossierCatalogue.h"
#include "views/logic/DossierHost.h"
#include "views/logic/DossierPage.h"
#include "views/logic/DossierWidget.h"

namespace views_test {

// Holds the tab strip and log as plain data and never calls back into the view. To imitate a
// user's choice, a test sets current and then calls the view's OnTabChanged itself.
class RecordingDossierWidget : public DossierWidget {
public:
    int GetTabCount() const override { return static_cast<int>(tabs.size()); }
    std::string GetTabTitle(int index) const override { return tabs.at(static_cast<std::size_t>(index)); }
    void InsertTab(int index, const std::string& title) override
    {
        // An index past the end appends: with three tabs, index 9 inserts at 3. Only the upper end
        // is limited, so the index must not be negative. The current tab is not shifted by an
        // insertion.
        tabs.insert(tabs.begin() + std::min<std::ptrdiff_t>(index, static_cast<std::ptrdiff_t>(tabs.size())), title);
        ++inserts;
    }
    void DeleteAllTabs() override
    {
        tabs.clear();
        // No tab is current once the strip is empty. The insert counter keeps running, which
        // reveals a rebuild even if the same tabs return.
        current = -1;
    }
    int GetCurrentTab() const override { return current; }
    void SetCurrentTab(int index) override { current = index; }
    void FocusTabs() override {}
    int GetLogCount() const override { return static_cast<int>(log.size()); }
    void ClearLog() override { log.clear(); }
    void AppendLog(const std::string& line) override { log.push_back(line); }
    void SetLayout(const PaneLayout& shown) override { layout = shown; }
    void ShowPage(const DossierPage& page) override
    {
        // Only the last page is kept; the counter shows that a page was written again even when
        // its content is unchanged. The scroll field is left alone, so the position requested in
        // the page stays separate from the one the test reports.
        shownPage = page;
        ++pagesShown;
    }
    PageScroll GetScroll() const override { return scroll; }
    // Counts only; the last shown page stays readable.
    void BlankPage() override { ++blanks; }
    void SetOverview(const DossierOverview& shown) override { overview = shown; }
    void Repaint() override {}

    std::vector<std::string> tabs;
    int current = -1;
    int inserts = 0;
    std::vector<std::string> log;
    PaneLayout layout;
    DossierPage shownPage;
    int pagesShown = 0;
    // Where the shown page is scrolled to; a test scrolls it by setting it.
    PageScroll scroll;
    int blanks = 0;
    DossierOverview overview;
};

// Hands out pointers it does not own, so the test must keep their targets alive or replace them
// first. A null catalogue stands for a program without an encyclopedia.
class RecordingDossierHost : public DossierHost {
public:
    struct Opened {
        int mode;
        std::int32_t index;
        int role;
        // Lets a test compare the whole list of opened items at once.
        bool operator==(const Opened&) const = default;
    };

    const CKdKernel* GetKernel() const override { return kernel; }
    CKdBase* GetDatabase() const override { return database; }
    DossierCatalogue* GetCatalogue() const override { return catalogue; }
    int GetViewMode() const override { return viewMode; }
    HtmlFolders GetHtmlFolders() const override { return folders; }
    std::string GetCacheFolder() const override { return cache; }
    void OpenEncyclopedia(std::uint8_t mode, std::int32_t index, int role) override
    {
        opened.push_back({mode, index, role});
    }
    void SetNoArticleShown(bool none) override { noArticle = none; }
    void RecordHistory(std::int32_t item, std::int32_t award) override { history.emplace_back(item, award); }
    bool RunDossierDialog(CKdTopic&, const CKdReview*& review) override
    {
        // The review is handed over even when the dialog reports cancellation, so callers must go
        // by the return value.
        review = dialogReview;
        return dialogOk;
    }
    void UpdateTitleCells(CKdTopic&) override { ++titleUpdates; }
    void OnProgrammeEdited(CKdTopic&) override { ++edits; }
    void LogPageFailure(const std::string& text) override { failures.push_back(text); }

    const CKdKernel* kernel = nullptr;
    CKdBase* database = nullptr;
    DossierCatalogue* catalogue = nullptr;
    int viewMode = 0;
    HtmlFolders folders;
    std::string cache;
    std::vector<Opened> opened;
    bool noArticle = false;
    std::vector<std::pair<std::int32_t, std::int32_t>> history;
    bool dialogOk = false;
    const CKdReview* dialogReview = nullptr;
    int titleUpdates = 0;
    int edits = 0;
    std::vector<std::string> failures;
};

// Returns prepared answers without searching: the names asked for do not affect the result. Film
// and person texts are looked up by number.
class FakeDossierCatalogue : public DossierCatalogue {
public:
    std::vector<std::uint32_t> FindFilms(const std::vector<std::string>& titles,
                                         const std::vector<std::string>& directors) override
    {
        // Keeps only the latest question, so a test can check which titles and directors were
        // derived from a programme. Duplicates in the prepared answer are passed on, leaving the
        // caller to drop them.
        askedTitles = titles;
        askedDirectors = directors;
        return found;
    }
    // An unknown film gets an empty list, because the map's index operator inserts one.
    std::vector<std::uint32_t> FilmDirectors(std::uint32_t film) override { return filmDirectors[film]; }
    std::optional<std::string> FilmXml(std::uint32_t film) override
    {
        const auto at = filmXml.find(film);
        // An entry without text gives no value, which differs from an empty text. The explicit
        // optional gives both branches a common type.
        return at == filmXml.end() ? std::nullopt : std::optional<std::string>(at->second);
    }
    std::vector<std::uint32_t> FindDirectors(const std::vector<std::string>&) override { return directors; }
    std::optional<std::string> PersonXml(std::uint32_t person) override
    {
        const auto at = personXml.find(person);
        return at == personXml.end() ? std::nullopt : std::optional<std::string>(at->second);
    }
    // Only the index decides, whatever the mode and role. With items at 20, indexes 0 to 19 exist:
    // "movie:15" opens and "movie:20" does not.
    bool HasItem(std::uint8_t, int, std::int32_t index) override { return index >= 0 && index < items; }

    std::vector<std::uint32_t> found;
    std::map<std::uint32_t, std::vector<std::uint32_t>> filmDirectors;
    std::map<std::uint32_t, std::string> filmXml;
    std::vector<std::uint32_t> directors;
    std::map<std::uint32_t, std::string> personXml;
    std::int32_t items = 100;
    std::vector<std::string> askedTitles;
    std::vector<std::string> askedDirectors;
};

} // namespace views_test
