#pragma once
// The navigation tree without its window, in the programme view mode: the
// four tabs and their trees, the fills and the carry-over of the selection
// from tab to tab, the restore of a path kept while an encyclopedia mode was
// shown, the completion after a merge, what the grid shows for the selected
// node and what the dates bar takes from it, the commands of the dates bar
// and of the weekdays, the steps to the next and previous node, and the
// programme search that walks the tree node by node with the grid's own row
// search around it.
//
// Selection changes of the tree are acted upon only while the tree is
// ready: every fill and refresh clears that first, so the notifications a
// tree sends while its nodes are deleted and made never reach the grid.
//
// Everything runs on the user-interface thread.

#include <array>
#include <memory>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/settings/SettingsStore.h"
#include "views/logic/CatalogueTree.h"
#include "views/logic/ChannelEntryTable.h"
#include "views/logic/ChannelIndex.h"
#include "views/logic/TreeWidget.h"

class CKdBase;
class CKdFilter;
class CKdUnit;
class DatesBar;
class GridHost;
class ProgrammeNodeMatch;
class TreeGrid;

class NavigationTree {
public:
    static constexpr std::string_view kGeneralSection = "Views\\General";
    static constexpr std::string_view kTreeViewModeName = "TreeViewMode";
    static constexpr std::string_view kDatesToolBarOnName = "DatesToolBarOn";
    static constexpr std::string_view kGridSection = "Views\\DataGrid";
    static constexpr std::string_view kFullWeekInGridName = "FullWeekInGrid";
    static constexpr std::string_view kHideArchiveName = "HideArchive";

    // What the navigation history keeps of the place shown.
    struct Place {
        int tab = -1;
        std::string pattern;
        // The selected node and its ancestors, deepest first.
        std::vector<std::string> texts;
        std::vector<std::int64_t> values;
    };

    NavigationTree(TreeWidget& tree, kd::SettingsStore& settings);
    ~NavigationTree();
    NavigationTree(const NavigationTree&) = delete;
    NavigationTree& operator=(const NavigationTree&) = delete;

    // Until attached the tree stays empty.
    void Attach(GridHost* host, TreeGrid* grid, DatesBar* bar);
    // The grid's lists in the encyclopedia modes.
    void AttachCatalogueGrid(CatalogueTreeGrid* grid) { catalogueGrid_ = grid; }

    // ---- set-up and rebuilds ----

    // A database was opened or made: the programme tabs with the stored one
    // chosen, the tree filled with nothing selected, the week box filled and
    // the channel box emptied.
    void OnInitialUpdate();
    void CopyChannelLists();
    // "FullWeekInGrid" and "HideArchive".
    void LoadSettings();
    // Once the stored tab has been read; before, it would overwrite it.
    void SaveTreeMode();
    // Fills the tree for the view mode and the tab; unless selectNothing
    // the node carried over from the old tree is selected.
    void FillTree(bool selectNothing);
    // The view mode changed; a bookmark gives the tab to show.
    void SwitchMode(std::optional<int> bookmarkTab);
    // The same in an encyclopedia mode: an item, a search text or a place.
    void SwitchMode(const CatalogueTree::Request& request);
    // The encyclopedia modes' trees; null in the programme mode or while no
    // encyclopedia is open.
    CatalogueTree* GetCatalogueTree();
    void OnChannelsChanged();
    // The channel-days a merge touched.
    void RefreshAfterMerge(const std::vector<CKdUnit*>& touched);

    // ---- the window's events ----

    void OnTreeSelChanged();
    void OnTabChanged(int index);
    void OnItemExpanding(TreeNode node);
    // The search box of the encyclopedia modes; a text of fewer than two
    // characters is refused with a message.
    bool FindInEncyclopedia(const std::string& text);
    // Whether the search line belongs on the tab shown: the search tab of
    // the persons, films and companies modes.
    bool IsOnSearchTab() const;
    // The encyclopedia tree's search text; empty in the programme mode.
    std::string GetCatalogueSearchText();

    // ---- commands ----

    void OnNow();
    void OnToday();
    // The C weekday plus one (1 Sunday .. 7 Saturday); 0 keeps the day's
    // weekday and takes the bar's week, -1 keeps the day and applies the
    // bar's channel.
    void SelectWeekday(int weekday);
    // Whether the shown week has data on the weekday (C weekday plus one),
    // and whether the selected day falls on it.
    bool HasWeekday(int weekday) const;
    bool IsSelectedWeekday(int weekday) const;
    void SetDatesToolBar(bool on);
    bool IsDatesToolBarOn() const { return datesToolBarOn_; }
    void SelectToday();
    // With switchTab the tab becomes "По дням" (a day) or "Сегодня" (0).
    void SelectDay(std::time_t day, bool switchTab);
    // The node after (before) the selected one at the same depth; false
    // when there is none, and the selection stays.
    bool SelectNextItem() { return SelectNeighbour(true); }
    bool SelectPreviousItem() { return SelectNeighbour(false); }
    // From "Сейчас" or "Сегодня" to "По дням".
    void SwitchToDays();
    // The pattern as typed; tells the user what it did not find.
    bool FindPattern(const std::string& pattern, bool wholeWord, bool forward, bool skipFilmTexts,
                     const CKdFilter* scope);

    // ---- state ----

    int GetTab() const { return tab_; }
    bool IsReady() const { return ready_; }
    std::time_t GetSelectedDay() const { return selectedDay_; }
    std::uint16_t GetSelectedChannel() const { return selectedChannel_; }
    const std::vector<std::string>& GetSavedPath() const { return savedPath_; }
    // In an encyclopedia mode the encyclopedia tree's place, with its search text.
    Place GetPlace();

    // What the grid shows for the selected node, and what the bar takes.
    void ShowSelectedProgrammes();

private:
    struct SearchQuery {
        const std::string& pattern;
        bool wholeWord;
        bool forward;
        bool skipFilmTexts;
        const CKdFilter* scope;
    };

    int ViewMode() const;
    CKdBase* Database() const;
    void SelectTab(int tab);
    void FillProgrammes(bool selectNothing);
    void RestoreSelectedPath();
    // Selects the node; none asks the grid for an empty list.
    void SelectOrEmpty(TreeNode node);
    void SelectAndShow(TreeNode node);
    void ShowEmptyList();
    TreeNode FirstTopLevel() const { return tree_.GetFirstChild(TreeNode()); }
    void FillChannelBox(TreeNode parent);
    void MarkWeekdays(std::time_t monday);
    bool SelectNeighbour(bool next);
    // The second-level node after (before) this one in tree order.
    TreeNode NeighbourOnSecondLevel(TreeNode node, bool next) const;
    bool NodeHasMatch(TreeNode node, const ProgrammeNodeMatch& match) const;
    // Walks the second-level nodes from `from` (itself only with testFrom)
    // up to `to` or the end and shows the first that has a match.
    bool Search(TreeNode from, TreeNode to, bool testFrom, const SearchQuery& query, const ProgrammeNodeMatch& match);

    TreeWidget& tree_;
    kd::SettingsStore& settings_;
    CatalogueTreeGrid* catalogueGrid_ = nullptr;
    std::unique_ptr<CatalogueTree> catalogue_;
    const CKdCatalogue* catalogueOf_ = nullptr;
    GridHost* host_ = nullptr;
    TreeGrid* grid_ = nullptr;
    DatesBar* bar_ = nullptr;

    int tab_ = 0;
    // The tab whose tree the widget holds; -1 for none.
    int filledTab_ = -1;
    bool ready_ = false;
    // Until the first initial update the tab is not yet the stored one.
    bool firstUpdate_ = true;
    std::vector<std::string> savedPath_;
    std::time_t selectedDay_ = 0;
    std::uint16_t selectedChannel_ = 0;
    bool datesToolBarOn_ = false;
    // Indexed by the C weekday plus one.
    std::array<bool, 8> weekdays_ {};
    bool fullWeekInGrid_ = false;
    bool hideArchive_ = false;
    std::string searchText_;
    ChannelEntryTable entries_;
    ChannelIndex kernelChannels_;
};
