#include "shell/windows/WxJobBridge.h"

#include <wx/app.h>

WxJobBridge::WxJobBridge() = default;

// Nothing queues after ShutDown; the calls already queued in wx hold only a
// weak reference and find the bridge gone.
WxJobBridge::~WxJobBridge() { ShutDown(); }

void WxJobBridge::RequestDispatch()
{
    if (requested_.exchange(true))
        return;
    if (wxTheApp == nullptr)
        return;
    wxTheApp->CallAfter([this, alive = std::weak_ptr(alive_)] {
        if (!alive.expired())
            Dispatch();
    });
}

void WxJobBridge::Dispatch()
{
    // Cleared first: a message queued from here on asks for a call of its
    // own, or is taken by the loop below; either way none is left behind.
    requested_.store(false);
    try {
        DispatchQueued();
    } catch (...) {
        // A handler failed: what is still queued gets another call.
        if (QueuedCount() != 0)
            RequestDispatch();
        throw;
    }
}
