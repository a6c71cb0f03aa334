#pragma once
// The navigation tree in the encyclopedia modes: persons by role and letter
// or by country, films by letter, year, country, language or theme,
// companies by letter or country, festivals with their editions and
// nominations, each mode with its search; nodes under "подождите..." filled
// on their first expansion; what the grid lists for the selected node; and
// the restore of a stored place.
//
// Numbers stored in places and handed in by commands are checked against
// the encyclopedia before they are followed.
//
// Texts are Windows-1251. Everything runs on the user-interface thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "views/logic/TreeWidget.h"

class CKdCatPersonIndex;
class CKdCatalogue;
class CatalogueTreeGrid;
class TitleLetterIndex;
class TitleTextIndex;

class CatalogueTree {
public:
    static constexpr int kPersons = 1;
    static constexpr int kFilms = 2;
    static constexpr int kCompanies = 3;
    static constexpr int kFestivals = 4;

    // A place as bookmarks and the history keep it: the mode's tab, the
    // search text, and the selected node with its ancestors, deepest first.
    struct Place {
        int tab = 0;
        std::string pattern;
        std::vector<std::string> texts;
        std::vector<std::int64_t> values;
    };

    // What a command asks to show.
    struct Request {
        // A person, film or company position, or an award; -1 none.
        std::int64_t index = -1;
        std::string pattern;
        // Films: the tab asked for; persons: the role of the person.
        std::optional<int> tabOrRole;
        const Place* place = nullptr;
    };

    CatalogueTree(TreeWidget& tree, CKdCatalogue& catalogue, CatalogueTreeGrid& grid);
    ~CatalogueTree();

    static std::vector<std::string> TabTitles(int mode);

    // Sets the tabs, picks one and fills the tree; the grid gets the list of
    // the node selected.
    void SwitchMode(int mode, const Request& request);
    // The search tab's tree anew from the text; false (nothing changes) for
    // fewer than two characters.
    bool Find(const std::string& text);
    void OnTabChanged(int tab);
    void OnSelChanged();
    // Fills a node that still holds the placeholder.
    void OnExpanding(TreeNode node);

    // Selects the stored path; with lazy filling placeholders on the way are
    // filled first. False, and nothing selected, when a level is missing.
    bool SelectHistoryPath(const Place& place, bool lazy);
    bool MatchesHistoryItem(const Place& place) const;
    Place GetPlace() const;

    int GetMode() const { return mode_; }
    int GetTab() const { return tab_; }
    const std::string& GetSearchText() const { return searchText_; }
    void SetSearchText(std::string text) { searchText_ = std::move(text); }

    // The name of a person entry with its life dates.
    static std::string FormatPersonEntry(const CKdCatPersonIndex& entry);
    static bool IsPlaceholder(const TreeWidget& tree, TreeNode node);

private:
    bool IndexInRange(int mode, std::int64_t index);
    void Fill(const Request& request, bool noTab);
    void FillPersons(const Request& request);
    void FillFilms(const Request& request, bool noTab);
    void FillCompanies(const Request& request);
    void FillFestivals(const Request& request);
    void ShowPerson(std::uint32_t index, std::uint32_t role);
    void SearchPersons(const std::string& text);
    void SearchCompanies(const std::string& text);
    void AddPersonNode(TreeNode parent, std::uint32_t position);
    void AddCompanyNode(TreeNode parent, std::uint32_t position);
    TreeNode AddPlaceholder(TreeNode parent, int image);
    void ExpandPersonNode(TreeNode node);
    void ExpandCompanyNode(TreeNode node);
    // The grid's list for the selected node.
    void ShowSelected(std::int64_t filmToSelect = -1);
    void ShowPersonFilms();
    void ShowFilmList(std::int64_t filmToSelect);
    void ShowCompanyFilms();
    void ShowFestivalFilms();
    void ShowEmptyFilms();
    void SelectAfterFill(TreeNode node);
    std::vector<std::uint32_t> SearchTitles();
    // The title index's lists for the alphabet and the search, made at their
    // first use.
    const TitleLetterIndex& TitleLetters();
    const TitleTextIndex& TitleTexts();

    TreeWidget& tree_;
    CKdCatalogue& catalogue_;
    CatalogueTreeGrid& grid_;
    int mode_ = 0;
    int tab_ = 0;
    bool ready_ = false;
    std::string searchText_;
    std::unique_ptr<const TitleLetterIndex> titleLetters_;
    std::unique_ptr<const TitleTextIndex> titleTexts_;
};
