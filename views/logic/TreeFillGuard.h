#pragma once
// The tree undrawn and not ready while a fill or refresh changes it; ready
// and drawn again when the guard goes.

#include "views/logic/TreeWidget.h"

class TreeFillGuard {
public:
    TreeFillGuard(TreeWidget& tree, bool& ready) : tree_(tree), ready_(ready)
    {
        ready_ = false;
        tree_.SetRedraw(false);
    }
    ~TreeFillGuard()
    {
        tree_.SetRedraw(true);
        ready_ = true;
    }
    TreeFillGuard(const TreeFillGuard&) = delete;
    TreeFillGuard& operator=(const TreeFillGuard&) = delete;

private:
    TreeWidget& tree_;
    bool& ready_;
};
