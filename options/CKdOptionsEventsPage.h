#pragma once
// The options page "События": the reminders of marked programmes and the
// blinking of the tray icon. No control depends on another.

#include "dialogs/XrcLayout.h"
#include "options/CKdOptionsStorePage.h"

class CKdOptionsEventsPage : public CKdOptionsStorePage {
public:
    static constexpr int kId = 167;

    explicit CKdOptionsEventsPage(OptionsServices& services);

    static XrcLayout LayoutLookups();
};
