#include "views/WebViewRepaint.h"

#include "views/LoadedSymbol.h"

namespace {

// What the view is about: a whole paint asked for, or being asked for.
constexpr const char* kStateKey = "kadrum-whole-paint";
constexpr long kQueued = 1;
constexpr long kAsked = 2;

struct Toolkit {
    using Connect = unsigned long (*)(void* instance, const char* signal, void* handler, void* data, void* destroy,
                                      int flags);
    using ClipExtents = void (*)(void* cr, double* x1, double* y1, double* x2, double* y2);
    using WidgetSize = int (*)(void* widget);
    using Widget = void (*)(void* widget);
    using Ref = void* (*)(void* object);
    using Unref = void (*)(void* object);
    using GetData = void* (*)(void* object, const char* key);
    using SetData = void (*)(void* object, const char* key, void* data);
    using Idle = unsigned (*)(int (*function)(void*), void* data);

    Connect connect = nullptr;
    ClipExtents clipExtents = nullptr;
    WidgetSize width = nullptr;
    WidgetSize height = nullptr;
    Widget queueDraw = nullptr;
    Ref ref = nullptr;
    Unref unref = nullptr;
    GetData getData = nullptr;
    SetData setData = nullptr;
    Idle idle = nullptr;

    static const Toolkit& Get()
    {
        static const Toolkit toolkit = [] {
            Toolkit found;
            FindLoadedSymbol(found.connect, "g_signal_connect_data");
            FindLoadedSymbol(found.clipExtents, "cairo_clip_extents");
            FindLoadedSymbol(found.width, "gtk_widget_get_allocated_width");
            FindLoadedSymbol(found.height, "gtk_widget_get_allocated_height");
            FindLoadedSymbol(found.queueDraw, "gtk_widget_queue_draw");
            FindLoadedSymbol(found.ref, "g_object_ref");
            FindLoadedSymbol(found.unref, "g_object_unref");
            FindLoadedSymbol(found.getData, "g_object_get_data");
            FindLoadedSymbol(found.setData, "g_object_set_data");
            FindLoadedSymbol(found.idle, "g_idle_add");
            return found;
        }();
        return toolkit;
    }

    bool Usable() const
    {
        return connect && clipExtents && width && height && queueDraw && ref && unref && getData && setData && idle;
    }
};

long StateOf(void* widget) { return reinterpret_cast<long>(Toolkit::Get().getData(widget, kStateKey)); }

void SetState(void* widget, long state)
{
    Toolkit::Get().setData(widget, kStateKey, reinterpret_cast<void*>(state));
}

int PaintWhole(void* widget)
{
    const Toolkit& toolkit = Toolkit::Get();
    SetState(widget, kAsked);
    toolkit.queueDraw(widget);
    toolkit.unref(widget);
    return 0; // once
}

int OnDraw(void* widget, void* cr, void*)
{
    const Toolkit& toolkit = Toolkit::Get();
    const long state = StateOf(widget);
    if (state == kAsked) {
        // The paint asked for: nothing more, even when the view is only
        // partly visible and so never painted whole.
        SetState(widget, 0);
        return 0;
    }
    double left = 0, top = 0, right = 0, bottom = 0;
    toolkit.clipExtents(cr, &left, &top, &right, &bottom);
    const bool part = left > 0 || top > 0 || right < toolkit.width(widget) || bottom < toolkit.height(widget);
    if (part && state != kQueued) {
        SetState(widget, kQueued);
        // Held until the paint is asked for, so that a view going away
        // meanwhile is not touched.
        toolkit.ref(widget);
        toolkit.idle(&PaintWhole, widget);
    }
    return 0; // the engine paints as it does
}

} // namespace

void WebViewRepaint::Attach(void* widget)
{
    const Toolkit& toolkit = Toolkit::Get();
    if (widget == nullptr || !toolkit.Usable())
        return;
    toolkit.connect(widget, "draw", reinterpret_cast<void*>(&OnDraw), nullptr, nullptr, 0);
}
