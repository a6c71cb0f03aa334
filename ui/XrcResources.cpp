/*
 * Runs each load function once, remembering those already run in a function-local set.
 */
#include "ui/XrcResources.h"

#include <set>

#include <wx/xrc/xmlres.h>

void XrcResources::Require(LoadFunction set)
{
    static std::set<LoadFunction> loaded;
    if (loaded.empty())
        wxXmlResource::Get()->InitAllHandlers();
    if (loaded.insert(set).second)
        set();
}
