#pragma once
// The left pane of the main window: the search line (shown on the search
// tabs of the encyclopedia modes), the navigation tree and the tab strip of
// its tabs. What it shows and when is NavigationTree's; this class shows
// that state on a wxTreeCtrl and forwards the tree's and the tabs' events.
// Its image list holds the tree's own pictures and one logo per kernel
// channel (TreeImageLayout).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/imaglist.h>
#include <wx/panel.h>
#include <wx/treebase.h>

#include "views/logic/NavigationTree.h"
#include "views/logic/TreeWidget.h"

class DatesBar;
class GridHost;
class NavigationTreeCtrl;
class TabStrip;
class TreeGrid;
class wxButton;
class wxTextCtrl;
class wxTreeEvent;

namespace kd {
class SettingsStore;
}

class CKdTreeView : public wxPanel, public TreeWidget {
public:
    // The tree's and the tab strip's window ids.
    static constexpr int kTreeId = 1037;
    static constexpr int kTabsId = 1009;
    static constexpr int kSearchEditId = 1106;
    static constexpr int kFindButtonId = 1306;

    CKdTreeView(wxWindow* parent, kd::SettingsStore& settings);
    ~CKdTreeView() override;

    // The program's side; the tree stays empty before.
    void Attach(GridHost* host, TreeGrid* grid, DatesBar* bar);

    NavigationTree& GetLogic() { return logic_; }
    NavigationTreeCtrl* GetTree() const { return tree_; }
    TabStrip* GetTabs() const { return tabs_; }
    wxTextCtrl* GetSearchEdit() const { return searchEdit_; }
    wxButton* GetFindButton() const { return findButton_; }

    // The view mode changed, or a place or an item is to be shown: the
    // logic's switch, then the search line follows the tab and the text.
    void SwitchMode(std::optional<int> bookmarkTab);
    void SwitchMode(const CatalogueTree::Request& request);
    // The search button: the search tab's tree from the edit's text.
    void OnFind();

    // ---- TreeWidget ----
    void SetRedraw(bool on) override;
    void DeleteAll() override;
    void Delete(TreeNode node) override;
    TreeNode Insert(TreeNode parent, std::size_t index, const std::string& text, int image, int selectedImage,
                    std::int64_t data) override;
    TreeNode GetParent(TreeNode node) const override;
    TreeNode GetFirstChild(TreeNode parent) const override;
    TreeNode GetLastChild(TreeNode parent) const override;
    TreeNode GetNextSibling(TreeNode node) const override;
    TreeNode GetPreviousSibling(TreeNode node) const override;
    std::string GetText(TreeNode node) const override;
    std::int64_t GetData(TreeNode node) const override;
    TreeNode GetSelection() const override;
    void Select(TreeNode node) override;
    void ClearSelection() override;
    void Expand(TreeNode node) override;
    void SortChildren(TreeNode parent, const Compare& compare) override;
    void FocusTree() override;
    void RebuildImageList() override;
    void SetTabs(const std::vector<std::string>& titles) override;
    void SelectTab(int index) override;
    int GetSelectedTab() const override;
    void FocusTabs() override;

private:
    // The item of a node; the hidden root for none.
    wxTreeItemId ItemOf(TreeNode node) const;
    // The node of an item; none for the hidden root.
    TreeNode NodeOf(const wxTreeItemId& item) const;
    void OnSelectionChanged(wxTreeEvent& event);
    void OnTabChanged(wxCommandEvent& event);
    void OnItemExpanding(wxTreeEvent& event);
    // Shown on a search tab only; with the text, the edit takes the
    // encyclopedia tree's search text.
    void UpdateSearchLine(bool withText);

    NavigationTree logic_;
    GridHost* host_ = nullptr;
    NavigationTreeCtrl* tree_ = nullptr;
    TabStrip* tabs_ = nullptr;
    wxTextCtrl* searchEdit_ = nullptr;
    wxButton* findButton_ = nullptr;
    wxSizer* searchLine_ = nullptr;
    std::unique_ptr<wxImageList> images_;
    int redrawOff_ = 0;
};
