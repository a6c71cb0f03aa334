#pragma once
// The height of a tree's rows as they show, and the height the toolkit's
// own tree gives rows of the same font and pictures.

class wxTreeCtrl;

namespace kd::test {

// The height of the tree's first row; 0 when it has none.
int RowHeight(const wxTreeCtrl& tree);
// A plain tree beside it with its font, pictures and one item, measured.
int ToolkitRowHeight(const wxTreeCtrl& like);

} // namespace kd::test
