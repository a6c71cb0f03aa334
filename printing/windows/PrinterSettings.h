#pragma once
// The printer and paper the user chose during this run of the program: the
// printer set-up and every print start from it and keep what the user
// confirmed.

#include <wx/cmndata.h>

class wxWindow;

class PrinterSettings {
public:
    static wxPrintData& Get();
    // The printer set-up dialog; true when the user confirmed it.
    static bool ShowSetup(wxWindow* parent);
};
