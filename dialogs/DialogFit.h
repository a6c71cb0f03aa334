#pragma once
// Sizes a dialog built from a layout: at least as large as its sizer needs,
// which is also its smallest size, and at least its layout's own size.

#include <algorithm>

#include <wx/dialog.h>
#include <wx/sizer.h>

inline void FitDialog(wxDialog& dialog)
{
    wxSizer* sizer = dialog.GetSizer();
    if (sizer == nullptr)
        return;
    const wxSize needed = sizer->ComputeFittingWindowSize(&dialog);
    const wxSize given = dialog.GetSize();
    dialog.SetMinSize(needed);
    dialog.SetSize(std::max(needed.GetWidth(), given.GetWidth()), std::max(needed.GetHeight(), given.GetHeight()));
}
