/*
 * Fills the table of engine functions by name and hands the same one to each caller.
 */
#include "views/WebEngine.h"

#include "views/LoadedSymbol.h"

const WebEngine& WebEngine::Get()
{
    // Runs at the first call and is kept: a name not found then stays null, so the library must be
    // loaded before.
    static const WebEngine engine = [] {
        WebEngine found;
        FindLoadedSymbol(found.viewSettings, "webkit_web_view_get_settings");
        FindLoadedSymbol(found.setMarkupScripts, "webkit_settings_set_enable_javascript_markup");
        FindLoadedSymbol(found.viewType, "webkit_web_view_get_type");
        FindLoadedSymbol(found.navigationAction, "webkit_navigation_policy_decision_get_navigation_action");
        FindLoadedSymbol(found.navigationType, "webkit_navigation_action_get_navigation_type");
        FindLoadedSymbol(found.actionRequest, "webkit_navigation_action_get_request");
        FindLoadedSymbol(found.requestUri, "webkit_uri_request_get_uri");
        return found;
    }();
    return engine;
}
