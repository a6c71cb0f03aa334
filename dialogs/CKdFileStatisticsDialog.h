#pragma once
// Window 266, "Статистика заполнения базы программ и анонсов": the tree of
// the database's weeks and days and, for the node chosen, the grid of the
// full, week or day statistics. It only reads the database and the kernel.

#include <memory>

#include <wx/grid.h>
#include <wx/treectrl.h>

#include "dialogs/logic/DatabaseStatistics.h"
#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"
#include "views/logic/GridModel.h"

class GridTable;
class wxImageList;

class CKdFileStatisticsDialog : public CKdDialog {
public:
    static inline const XrcControl<wxTreeCtrl> kTree {"ID_1303"};
    static inline const XrcControl<wxGrid> kGrid {"ID_1004"};

    CKdFileStatisticsDialog(const CKdBase& database, const CKdKernel& kernel, wxWindow* parent);
    ~CKdFileStatisticsDialog() override;

    const GridModel& GetGrid() const { return grid_; }
    // Selects the tree node of the day at that depth (0 the root).
    void SelectNode(int depth, std::time_t day);

    static XrcLayout LayoutLookups();

private:
    class NodeData;
    void OnSelection();

    const CKdBase& database_;
    const CKdKernel& kernel_;
    DatabaseStatistics statistics_;
    GridModel grid_;
    std::unique_ptr<GridTable> table_;
    std::unique_ptr<wxImageList> treeImages_;
    std::unique_ptr<wxImageList> gridImages_;
};
