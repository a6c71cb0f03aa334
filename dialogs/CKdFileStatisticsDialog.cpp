/*
 * Builds a tree from the nodes of DatabaseStatistics and refills one grid model whenever another
 * node is selected. Each tree item keeps its depth and day, which are all that OnSelection needs
 * to ask for the matching statistics. The grid window reads through table_, which refers to grid_,
 * so it is attached at the start and detached in the destructor.
 */
#include "dialogs/CKdFileStatisticsDialog.h"

#include <vector>

#include "core/CKdKernel.h"
#include "dialogs/DialogArt.h"
#include "dialogs/DialogGrid.h"
#include "dialogs/DialogsXrc.h"
#include "ui/DialogFit.h"
#include "ui/WxText.h"
#include "views/GridTable.h"

namespace {

constexpr const char* kResource = "dlg_266";

} // namespace

class CKdFileStatisticsDialog::NodeData : public wxTreeItemData {
public:
    NodeData(int depth, std::time_t day) : depth(depth), day(day) {}
    int depth;
    std::time_t day;
};

CKdFileStatisticsDialog::CKdFileStatisticsDialog(const CKdBase& database, const CKdKernel& kernel, wxWindow* parent)
    : CKdDialog(parent, &LoadDialogsXrc, kResource, "usage_file_statistics.htm"), database_(database),
      kernel_(kernel), statistics_(database, kernel), table_(std::make_unique<GridTable>(grid_))
{
    // The nodes name their pictures by position in this list, so its order has to agree with the
    // numbers that BuildTree gives.
    treeImages_ = DialogArt::MakeList({177, 171, 160, 159, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152,
                                       153, 154});
    gridImages_ = DialogArt::MakeList({10058, 10059, 10060, 10061, 10062, 10064, 10063, 10065}, &kernel,
                                      statistics_.GetSubscribedChannels());
    DialogGrid::Attach(Control(kGrid), *table_, gridImages_.get());

    wxTreeCtrl& tree = Control(kTree);
    tree.SetImageList(treeImages_.get());
    // Holds the latest item of each depth, 0 to 2. It works because a parent comes before its
    // children: nodes of depths 0, 1, 2, 2, 1 put both items of depth 2 under the first item of
    // depth 1.
    wxTreeItemId parents[3];
    for (const DatabaseStatistics::Node& node : statistics_.BuildTree()) {
        auto* data = new NodeData(node.depth, node.day);
        if (node.depth == 0)
            parents[0] = tree.AddRoot(ToWx(node.text), node.picture, node.selectedPicture, data);
        else
            parents[node.depth] = tree.AppendItem(parents[node.depth - 1], ToWx(node.text), node.picture,
                                                  node.selectedPicture, data);
    }
    tree.Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { OnSelection(); });
    tree.Expand(parents[0]);
    tree.SelectItem(parents[0]);
    // Called directly too, so that the grid is filled even if selecting the root sends no event.
    OnSelection();
    FitDialog(*this);
    CentreOnParent();
}

// The grid window outlives the members and must not keep a table that is already destroyed.
CKdFileStatisticsDialog::~CKdFileStatisticsDialog() { DialogGrid::Detach(Control(kGrid), *table_); }

void CKdFileStatisticsDialog::OnSelection()
{
    const wxTreeCtrl& tree = Control(kTree);
    const wxTreeItemId selected = tree.GetSelection();
    const auto* node = selected.IsOk() ? dynamic_cast<const NodeData*>(tree.GetItemData(selected)) : nullptr;
    // With no usable selection the grid loses its columns instead of keeping the figures of the
    // former node.
    if (node == nullptr) {
        grid_.ResetColumns({});
        return;
    }
    const wxBusyCursor busy;
    // The depth is cast straight to the view, so the values of View must follow the depths of the
    // tree.
    statistics_.Fill(static_cast<DatabaseStatistics::View>(node->depth), node->day, grid_);
    DialogGrid::FitColumns(Control(kGrid));
}

// Searches with a stack instead of recursion. At depth 0 the day is ignored and the root matches
// at once; if no node matches, the selection stays as it was.
void CKdFileStatisticsDialog::SelectNode(int depth, std::time_t day)
{
    wxTreeCtrl& tree = Control(kTree);
    std::vector<wxTreeItemId> pending {tree.GetRootItem()};
    while (!pending.empty()) {
        const wxTreeItemId item = pending.back();
        pending.pop_back();
        const auto* node = dynamic_cast<const NodeData*>(tree.GetItemData(item));
        if (node != nullptr && node->depth == depth && (depth == 0 || node->day == day)) {
            tree.SelectItem(item);
            return;
        }
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk(); child = tree.GetNextChild(item, cookie))
            pending.push_back(child);
    }
}

XrcLayout CKdFileStatisticsDialog::LayoutLookups()
{
    return {&LoadDialogsXrc, kResource, "wxDialog", {kTree, kGrid}};
}
