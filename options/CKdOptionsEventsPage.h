#pragma once
// The options page "События": the reminders of marked programmes and the
// blinking of the tray icon. No control depends on another.

#include "options/CKdOptionsStorePage.h"
#include "ui/XrcLayout.h"

class CKdOptionsEventsPage : public CKdOptionsStorePage {
public:
    static constexpr int kId = 167;

    explicit CKdOptionsEventsPage(OptionsServices& services);

    static XrcLayout LayoutLookups();
};
