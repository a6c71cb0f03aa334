#pragma once
// The options page "Сеть::Планировщик": the days and the time windows in
// which downloads may run. The page never marks itself changed; once shown
// it is written whenever the sheet applies.

#include "options/CKdOptionsStorePage.h"
#include "options/logic/SchedulerCodec.h"
#include "ui/XrcLayout.h"

class CKdOptionsUpdatesPage : public CKdOptionsStorePage {
public:
    static constexpr int kId = 192;

    explicit CKdOptionsUpdatesPage(OptionsServices& services);

    void OnInitDialog() override;
    bool OnApply() override;

    // Enables the days with the day limit and the windows with the time
    // limit, each window's times with its own box.
    void UpdateControls();

    static XrcLayout LayoutLookups();

private:
    SchedulerCodec::State Typed() const;

};
