#pragma once
// What shows the user that the program is working on something long: the
// wait cursor and the main frame's processing state. The window side
// implements it; the application only switches it.

class BusyIndicator {
public:
    virtual ~BusyIndicator() = default;

    // Called when the outermost busy section begins and when it ends.
    virtual void ShowBusy(bool on) = 0;
};
