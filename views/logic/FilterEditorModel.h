#pragma once
// One filter as the filter editor shows it before the user confirms: the
// title and view mode, a pair of lists per criterion (what may still be
// chosen and what is chosen), the exclude switches, the patterns, the year
// limits and the honours. The editor's tabs and pages, the moves between
// the lists of a pair, the column order and the view-mode change live here;
// the window only shows the lists and forwards the user's acts. Nothing
// reaches the filter before Store.
//
// Texts are Windows-1251.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "views/logic/CKdFilter.h"

class CKdBase;
class CKdKernel;

class FilterEditorModel {
public:
    // Pages are numbered as with the columns tab, also when it is left out.
    enum Page { kColumns, kCategories, kChannels, kMarks, kStates, kText, kGenres, kCountries, kAdditional };
    static constexpr int kPageCount = 9;

    enum class YearMode { None, Between, Before, After };
    // The year edits, in the order of their texts.
    enum YearEdit { kBetweenFrom, kBetweenTo, kBefore, kAfter };

    struct Item {
        std::string text;
        std::uint32_t value = 0;
        bool operator==(const Item&) const = default;
    };
    struct Pair {
        std::vector<Item> available;
        std::vector<Item> chosen;
    };
    struct Labels {
        std::string left;
        std::string right; // empty: hidden
    };
    // Why Store refused; the edit to focus for a year.
    struct Refusal {
        enum Kind { kNoTitle, kBadYear } kind;
        YearEdit edit = kBetweenFrom;
    };

    // The kernel and the database give the categories and the subscribed
    // channels; either may be absent. Export filters have no columns tab
    // and no honours.
    FilterEditorModel(const CKdFilter& filter, const CKdKernel* kernel, const CKdBase* database, bool noColumns);

    bool HasColumns() const { return !noColumns_; }

    // ---- tabs and pages ----

    std::vector<std::string> TabTitles() const;
    // -1 for a tab that is not there.
    int PageOfTab(int tab) const;
    int TabOfPage(int page) const;
    static bool IsTreePage(int page);
    static Labels PageLabels(int page);
    // The one root of either list of a tree page; empty for other pages.
    static std::string RootText(int page);

    // ---- title and mode ----

    std::string title;
    bool IsAdvanced() const { return advanced_; }
    // The genre, country and additional tabs come and go; for view filters
    // the year, countries, directors and honours columns go with the
    // standard mode and are offered again with the advanced one.
    void SetAdvanced(bool advanced);

    // ---- the list pairs ----

    const Pair& GetPair(int page) const { return pairs_[static_cast<std::size_t>(page)]; }
    // The item at the index of the available list goes to the chosen one
    // (in its sorted place, at the end on the columns page); the index it
    // took, none when the index names no item.
    std::optional<std::size_t> Choose(int page, std::size_t index);
    // Back from the chosen list into its sorted place.
    std::optional<std::size_t> Unchoose(int page, std::size_t index);
    // A chosen column one place down or up; its new index.
    std::optional<std::size_t> MoveColumn(std::size_t index, bool down);

    // The exclude switch of a tree page or the text page.
    bool GetExclude(int page) const { return exclude_[static_cast<std::size_t>(page)]; }
    void SetExclude(int page, bool exclude) { exclude_[static_cast<std::size_t>(page)] = exclude; }

    // ---- patterns ----

    const std::vector<std::string>& Patterns() const { return patterns_; }
    // -1 for none.
    int GetPatternSelection() const { return patternSelection_; }
    void SelectPattern(int index);
    // Upper-cased; the new or changed line is selected.
    void AddPattern(const std::string& text);
    void ReplacePattern(const std::string& text);
    // The line before it (or the first) is selected.
    void RemovePattern();

    // ---- the additional page ----

    YearMode yearMode = YearMode::None;
    std::array<std::string, 4> yearTexts;
    // Which year edits take input in the mode.
    static std::array<bool, 4> EnabledYearEdits(YearMode mode);
    bool autoHideChannels = true;
    // CKdFilter's honour bits.
    std::uint32_t honours = 0;

    // ---- confirming ----

    // Writes everything into the filter, or tells why not and writes
    // nothing.
    std::optional<Refusal> Store(CKdFilter& filter) const;

private:
    static bool SortedPage(int page) { return page != kMarks && page != kStates; }
    void Fill(const CKdFilter& filter, const CKdKernel* kernel, const CKdBase* database);
    void Place(int page, std::vector<Item> offered, const std::vector<std::uint32_t>& chosen);
    std::size_t SortedIndex(int page, const std::vector<Item>& list, const Item& item) const;
    std::vector<std::uint32_t> ChosenValues(int page) const;

    bool noColumns_;
    bool advanced_;
    std::array<Pair, kPageCount> pairs_;
    std::array<bool, kPageCount> exclude_ {};
    std::vector<std::string> patterns_;
    int patternSelection_ = -1;
    // Columns a filter without the columns tab keeps as they were.
    std::vector<std::uint32_t> keptColumns_;
};
