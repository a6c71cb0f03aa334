#pragma once
// The navigation tree as the application and document commands reach it:
// the buttons of the dates toolbar, the rebuild for a view mode, the search
// over the whole programme and the rereads after changes. The tree view
// implements it; every call comes on the user-interface thread.

#include <string>

#include "shell/CommandState.h"

class CKdFilter;

class TreeCommandTarget {
public:
    // What a rebuild for the view mode shows in an encyclopedia mode: an
    // item (its index, and the tab or role to show it on) or the hits of a
    // search text. The programme mode ignores them.
    struct ModeArguments {
        int index = -1; // none
        std::string pattern;
        int role = 0;
    };

    virtual ~TreeCommandTarget() = default;

    // ---- the dates toolbar ----
    // Weekday 0 is Monday, 6 Sunday.
    virtual void OnWeekday(int weekday) = 0;
    virtual CommandState OnUpdateWeekday(int weekday) const = 0;
    virtual void OnNow() = 0;
    virtual void OnToday() = 0;
    virtual CommandState OnUpdateNow() const = 0;
    virtual CommandState OnUpdateToday() const = 0;
    // The selection of the week or the channel box changed.
    virtual void OnWeekSelected() = 0;
    virtual void OnChannelSelected() = 0;
    virtual bool IsDatesToolBarOn() const = 0;

    // ---- rebuilds ----
    // For the application's current view mode.
    virtual void SwitchMode(const ModeArguments& arguments) = 0;
    // From the tabs "Сейчас" and "Сегодня" to "По дням".
    virtual void SwitchToDays() = 0;
    // The current television day, after a database was opened or created.
    virtual void SelectToday() = 0;
    virtual void OnChannelsChanged() = 0;
    virtual void LoadSettings() = 0;

    // From the current node on over the whole programme, within the filter
    // when one is given; tells the user itself what it found.
    virtual bool FindPattern(const std::string& pattern, bool wholeWord, bool forward, bool skipFilmTexts,
                             const CKdFilter* scope) = 0;
};
