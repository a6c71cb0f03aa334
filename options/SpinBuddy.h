#pragma once
// A spin button that steps the number of the edit box beside it: it starts
// from the number typed (a number beyond its range counts as its nearest
// bound, no number as its lower bound) and writes each step into the edit as
// typing would, so the page sees a change. Typed numbers are not limited.

#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "options/logic/EditedNumber.h"

class SpinBuddy {
public:
    // Both controls live as long as the window they are on.
    static void Attach(wxTextCtrl& edit, wxSpinButton& spin, SpinRange range);
};
