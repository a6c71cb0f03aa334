#include "views/WebViewClicks.h"

#include <string>

#include <glib-object.h>

#include "views/WebEngine.h"

namespace {

// The engine's numbers: decisions about a navigation and about a new
// window, and a navigation by a click on a link.
constexpr int kNavigationDecision = 0;
constexpr int kNewWindowDecision = 1;
constexpr int kLinkClicked = 0;

// The last decision asked for; the engine asks on the user-interface thread.
struct Decision {
    const void* view = nullptr;
    std::string url;
    bool click = false;
};
Decision gLast;

// An emission hook runs before every handler of the signal, the toolkit's
// included.
gboolean NoteDecision(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    const WebEngine& engine = WebEngine::Get();
    if (count < 3 || !G_VALUE_HOLDS_OBJECT(&values[0]) || !G_VALUE_HOLDS_OBJECT(&values[1]))
        return TRUE;
    const int type = G_VALUE_HOLDS_ENUM(&values[2]) ? g_value_get_enum(&values[2]) : -1;
    gLast = Decision();
    if (type != kNavigationDecision && type != kNewWindowDecision)
        return TRUE;
    void* action = engine.navigationAction(g_value_get_object(&values[1]));
    void* request = action != nullptr ? engine.actionRequest(action) : nullptr;
    const char* uri = request != nullptr ? engine.requestUri(request) : nullptr;
    gLast.view = g_value_get_object(&values[0]);
    gLast.url = uri != nullptr ? uri : "";
    gLast.click = action != nullptr && engine.navigationType(action) == kLinkClicked;
    return TRUE;
}

} // namespace

void WebViewClicks::Watch()
{
    static const bool watching = [] {
        const WebEngine& engine = WebEngine::Get();
        if (!engine.CanTellNavigations())
            return false;
        const guint signal = g_signal_lookup("decide-policy", static_cast<GType>(engine.viewType()));
        return signal != 0 && g_signal_add_emission_hook(signal, 0, NoteDecision, nullptr, nullptr) != 0;
    }();
    (void)watching;
}

bool WebViewClicks::WasClick(const void* nativeView, std::string_view url)
{
    return gLast.click && gLast.view == nativeView && gLast.url == url;
}
