#pragma once
// How much wider the desktop's font is than the one the program's default
// sizes (column widths, pane widths) were made for: the ratio of their
// average character widths, never below 1. Sizes the user set are never
// scaled.

#include <wx/window.h>

inline double DefaultsFontScale(const wxWindow& window)
{
    // The average character width of the font the defaults were made for.
    constexpr double kDefaultsCharWidth = 6.0;
    const double scale = window.GetCharWidth() / kDefaultsCharWidth;
    return scale < 1.0 ? 1.0 : scale;
}
