#include "views/WebEngine.h"

#include <dlfcn.h>

namespace {

template <class Function>
void Find(Function& function, const char* name)
{
    function = reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

} // namespace

const WebEngine& WebEngine::Get()
{
    static const WebEngine engine = [] {
        WebEngine found;
        Find(found.viewSettings, "webkit_web_view_get_settings");
        Find(found.setMarkupScripts, "webkit_settings_set_enable_javascript_markup");
        Find(found.viewType, "webkit_web_view_get_type");
        Find(found.navigationAction, "webkit_navigation_policy_decision_get_navigation_action");
        Find(found.navigationType, "webkit_navigation_action_get_navigation_type");
        Find(found.actionRequest, "webkit_navigation_action_get_request");
        Find(found.requestUri, "webkit_uri_request_get_uri");
        return found;
    }();
    return engine;
}
