#include "views/WebViewRepaint.h"

#include <glib-object.h>

#include "views/LoadedSymbol.h"

namespace {

// What the view is about: a whole paint asked for, or being asked for.
constexpr const char* kStateKey = "kadrum-whole-paint";
constexpr long kQueued = 1;
constexpr long kAsked = 2;

// The toolkit's drawing calls, looked up in the process: wx's build flags
// bring no GTK headers.
struct Toolkit {
    using ClipExtents = void (*)(void* cr, double* x1, double* y1, double* x2, double* y2);
    using WidgetSize = int (*)(void* widget);
    using Widget = void (*)(void* widget);

    ClipExtents clipExtents = nullptr;
    WidgetSize width = nullptr;
    WidgetSize height = nullptr;
    Widget queueDraw = nullptr;

    static const Toolkit& Get()
    {
        static const Toolkit toolkit = [] {
            Toolkit found;
            FindLoadedSymbol(found.clipExtents, "cairo_clip_extents");
            FindLoadedSymbol(found.width, "gtk_widget_get_allocated_width");
            FindLoadedSymbol(found.height, "gtk_widget_get_allocated_height");
            FindLoadedSymbol(found.queueDraw, "gtk_widget_queue_draw");
            return found;
        }();
        return toolkit;
    }

    bool Usable() const { return clipExtents && width && height && queueDraw; }
};

long StateOf(void* widget) { return reinterpret_cast<long>(g_object_get_data(G_OBJECT(widget), kStateKey)); }

void SetState(void* widget, long state) { g_object_set_data(G_OBJECT(widget), kStateKey, reinterpret_cast<void*>(state)); }

gboolean PaintWhole(void* widget)
{
    SetState(widget, kAsked);
    Toolkit::Get().queueDraw(widget);
    g_object_unref(widget);
    return G_SOURCE_REMOVE;
}

gboolean OnDraw(void* widget, void* cr, void*)
{
    const Toolkit& toolkit = Toolkit::Get();
    const long state = StateOf(widget);
    if (state == kAsked) {
        // The paint asked for: nothing more, even when the view is only
        // partly visible and so never painted whole.
        SetState(widget, 0);
        return FALSE;
    }
    double left = 0, top = 0, right = 0, bottom = 0;
    toolkit.clipExtents(cr, &left, &top, &right, &bottom);
    const bool part = left > 0 || top > 0 || right < toolkit.width(widget) || bottom < toolkit.height(widget);
    if (part && state != kQueued) {
        SetState(widget, kQueued);
        // Held until the paint is asked for, so that a view going away
        // meanwhile is not touched.
        g_object_ref(widget);
        g_idle_add(&PaintWhole, widget);
    }
    return FALSE; // the engine paints as it does
}

} // namespace

void WebViewRepaint::Attach(void* widget)
{
    if (widget == nullptr || !Toolkit::Get().Usable())
        return;
    g_signal_connect(widget, "draw", G_CALLBACK(&OnDraw), nullptr);
}
