#pragma once
// A window's layout as its code uses it: the set it is compiled into, its
// object in the layout files and every control the code looks up. Each
// window class gives its own (a static LayoutLookups()); the layout test loads each
// one and checks that every control is there with its class.

#include <vector>

#include "ui/XrcControl.h"
#include "ui/XrcResources.h"

struct XrcLayout {
    XrcResources::LoadFunction set;
    // The object's name, "dlg_138".
    const char* resource;
    // "wxDialog" for dialogs, "wxPanel" for the pages of sheets.
    const char* objectClass;
    std::vector<XrcLookup> controls;
};
