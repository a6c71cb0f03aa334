#pragma once
// The options page "Сеть": what the downloads optimise, the pictures, how
// many jobs may run at once and the minutes between searches. A count below
// one is refused, so is an interval below one minute: a zero interval would
// start the next search without any pause.

#include "options/CKdOptionsStorePage.h"
#include "ui/XrcLayout.h"

class CKdOptionsThreadsPage : public CKdOptionsStorePage {
public:
    static constexpr int kId = 186;

    explicit CKdOptionsThreadsPage(OptionsServices& services);

    void OnInitDialog() override;
    bool OnApply() override;

    static XrcLayout LayoutLookups();
};
