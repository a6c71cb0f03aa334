#pragma once
// The list pane of the main window: a caption line over the programme grid
// (a wxGrid on GridTable), and the strip of view-filter tabs under it. What
// it shows and when is ProgrammeGrid's; this class shows that state and
// forwards the grid's and the tabs' events to it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/panel.h>

#include "views/GridImageLists.h"
#include "views/logic/GridCommands.h"
#include "views/logic/GridWidget.h"
#include "views/logic/ProgrammeGrid.h"

class GridCommandHost;
class GridHost;
class GridTable;
class ProgrammeDossier;
class TabStrip;
class wxGrid;
class wxGridEvent;
class wxGridSizeEvent;
class wxMouseEvent;
class wxStaticText;

namespace kd {
class SettingsStore;
}

class CKdGridView : public wxPanel, public GridWidget {
public:
    // The grid's and the tab strip's window ids.
    static constexpr int kGridId = 100;
    static constexpr int kTabsId = 1009;
    static constexpr int kCaptionId = 1143;

    CKdGridView(wxWindow* parent, kd::SettingsStore& settings);
    ~CKdGridView() override;

    // The program's side; the view fills nothing before.
    void Attach(GridHost* host, ProgrammeDossier* dossier, GridCommandHost* commands = nullptr);
    // A right click on a row holding an item: the owner pops its menu up on
    // the view at the point (in the view's coordinates).
    using ContextMenuHandler = std::function<void(const wxPoint& point)>;
    void SetContextMenuHandler(ContextMenuHandler handler) { contextMenu_ = std::move(handler); }

    ProgrammeGrid& GetLogic() { return logic_; }
    GridCommands& GetCommands() { return commands_; }
    wxGrid* GetGrid() const { return grid_; }
    TabStrip* GetTabs() const { return tabs_; }
    const GridImageLists& GetImageLists() const { return images_; }

    // ---- GridWidget ----
    int GetFocusRow() const override;
    int GetFocusColumn() const override;
    void SelectRow(int row, int column) override;
    bool IsRowSelected(int row) const override;
    void GetSelectionRange(int& first, int& last) const override;
    void SetRedraw(bool on) override;
    void FocusGrid() override;
    void SetCaption(const std::string& text) override;
    void SetTabs(const std::vector<std::string>& titles) override;
    void SelectTab(int index) override;
    int GetSelectedTab() const override;
    void RebuildImageLists() override;
    ColumnFit GetColumnFit() const override;

private:
    void OnSelectCell(wxGridEvent& event);
    void OnColumnSort(wxGridEvent& event);
    void OnColumnSize(wxGridSizeEvent& event);
    void OnTabChanged(wxCommandEvent& event);
    void OnRightClick(wxGridEvent& event);
    void OnGridMotion(wxMouseEvent& event);
    // The whole text of a cut cell under the pointer as the grid's tip;
    // none elsewhere.
    void ShowTip(int row, int col);
    // The header's sort arrow as the model has it.
    void ShowSortColumn();
    // The width the columns share without a horizontal scroll bar.
    int AvailableWidth() const;
    // The column that follows the window takes the width left.
    void FitColumns();

    ProgrammeGrid logic_;
    GridCommands commands_ {logic_, *this};
    ContextMenuHandler contextMenu_;
    std::unique_ptr<GridTable> table_;
    GridImageLists images_;
    GridHost* host_ = nullptr;
    wxStaticText* caption_ = nullptr;
    wxGrid* grid_ = nullptr;
    TabStrip* tabs_ = nullptr;
    int redrawOff_ = 0;
    // The cell whose tip shows.
    int tipRow_ = -1;
    int tipCol_ = -1;
};
