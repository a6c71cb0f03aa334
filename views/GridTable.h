#pragma once
// The table wxGrid reads a GridModel through: one row per model row and one
// column per shown column (the model's hidden column 0 has no wx column),
// the texts converted from Windows-1251 as they are asked for, and shared
// attributes carrying each cell's colours and the one picture-and-text
// renderer. It listens to the model and tells the grid of every change, row
// counts first of all; no cell object is kept per cell.

#include <cstdint>
#include <map>
#include <tuple>

#include <wx/grid.h>

#include "views/logic/GridModel.h"

class wxImageList;

class GridTable : public wxGridTableBase, public GridModel::Listener {
public:
    explicit GridTable(GridModel& model);
    ~GridTable() override;

    // The grid the table was set on; its messages go there.
    void SetGrid(wxGrid* grid) { grid_ = grid; }
    void SetImageLists(wxImageList* small, wxImageList* logos);

    GridModel& GetModel() { return model_; }
    // The list a cell draws its pictures from.
    wxImageList* GetImageList(const GridCell& cell) const;
    // The model's cell at a wx row and column; null outside.
    const GridCell* GetCellAt(int row, int col) const;
    // While the grid takes in a change of the model: the cursor moves it
    // makes then are the grid's own, not the user's.
    bool IsResizing() const { return resizing_ > 0; }

    // ---- wxGridTableBase ----
    int GetNumberRows() override;
    int GetNumberCols() override;
    bool IsEmptyCell(int row, int col) override;
    wxString GetValue(int row, int col) override;
    void SetValue(int row, int col, const wxString& value) override;
    wxString GetColLabelValue(int col) override;
    bool CanHaveAttributes() override { return true; }
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;

    // ---- GridModel::Listener ----
    void OnColumnsReset() override;
    void OnRowsAppended(std::size_t count) override;
    void OnRowsDeleted(std::size_t position, std::size_t count) override;
    void OnRowsChanged() override;
    void OnRowChanged(std::size_t row) override;

private:
    void Send(wxGridTableRequest request, int position, int count);

    GridModel& model_;
    wxGrid* grid_ = nullptr;
    int resizing_ = 0;
    wxImageList* small_ = nullptr;
    wxImageList* logos_ = nullptr;
    wxGridCellRenderer* renderer_;
    // One attribute per set of colours and alignment, shared by the cells.
    std::map<std::tuple<std::uint32_t, std::uint32_t, int>, wxGridCellAttr*> attributes_;
};
