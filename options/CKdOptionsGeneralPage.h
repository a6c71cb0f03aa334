#pragma once
// The options page "Общие": how the program starts and closes. Apply writes
// the six flags and then puts or removes the entry that starts the program
// with the session, on every apply; a failure there is not reported.

#include "options/CKdOptionsStorePage.h"
#include "ui/XrcLayout.h"

class CKdOptionsGeneralPage : public CKdOptionsStorePage {
public:
    static constexpr int kId = 107;

    explicit CKdOptionsGeneralPage(OptionsServices& services);

    bool OnApply() override;

    static XrcLayout LayoutLookups();
};
