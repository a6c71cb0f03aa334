#pragma once
// The options page "Общие::Экран": the window design, the layout of the
// main window's panes (it takes effect at the next start, as a notice says
// when it changes) and the bars shown.

#include "options/CKdOptionsStorePage.h"
#include "options/logic/DesignList.h"
#include "ui/XrcLayout.h"

class CKdOptionsViewsPage : public CKdOptionsStorePage {
public:
    static constexpr int kId = 166;

    explicit CKdOptionsViewsPage(OptionsServices& services);

    void OnInitDialog() override;
    bool OnApply() override;

    static XrcLayout LayoutLookups();

private:
    DesignList designs_;
};
