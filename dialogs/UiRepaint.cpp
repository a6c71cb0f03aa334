/*
 * Lets windows paint during a long operation by yielding for interface events only, while a global
 * event filter sorts what comes through. The filter is in place for the object's lifetime but acts
 * only while Run has set yielding_. Timer, close and drop events are cloned into held_, and the
 * destructor queues them to their handlers.
 */
#include "dialogs/UiRepaint.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <wx/event.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/window.h>

UiRepaint::UiRepaint() { wxEvtHandler::AddFilter(this); }

UiRepaint::~UiRepaint()
{
    wxEvtHandler::RemoveFilter(this);
    // The weak reference is null for a handler destroyed meanwhile, and its event is dropped.
    for (Held& held : held_)
        if (wxEvtHandler* handler = held.handler.get())
            handler->QueueEvent(held.event.release());
}

void UiRepaint::Show(wxWindow& window)
{
    awaited_ = &window;
    painted_ = false;
    window.Show();
    // At most 50 rounds with 2 ms pauses, about 100 ms; FilterEvent ends the wait by setting
    // painted_.
    for (int round = 0; round < 50 && !painted_; ++round) {
        Run(window);
        if (!painted_)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    awaited_ = nullptr;
    Run(window);
}

void UiRepaint::Run(wxWindow& window)
{
    window.Update();
    yielding_ = true;
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
        loop->YieldFor(wxEVT_CATEGORY_UI);
    } else {
        // Start-up runs before the main loop.
        wxEventLoop temporary;
        const wxEventLoopActivator active(&temporary);
        temporary.YieldFor(wxEVT_CATEGORY_UI);
    }
    yielding_ = false;
}

int UiRepaint::FilterEvent(wxEvent& event)
{
    if (!yielding_)
        return Event_Skip;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_PAINT && event.GetEventObject() == awaited_)
        painted_ = true;
    if (type == wxEVT_TIMER) {
        wxEvtHandler* owner = static_cast<wxTimerEvent&>(event).GetTimer().GetOwner();
        // A tick is a repeat only if owner and timer id both match one already held.
        const bool pending = std::any_of(held_.begin(), held_.end(), [&](const Held& held) {
            return held.handler.get() == owner && held.event->GetEventType() == wxEVT_TIMER
                   && held.event->GetId() == event.GetId();
        });
        if (!pending)
            Hold(owner, event);
        return Event_Ignore;
    }
    if (type == wxEVT_CLOSE_WINDOW || type == wxEVT_DROP_FILES) {
        Hold(dynamic_cast<wxEvtHandler*>(event.GetEventObject()), event);
        return Event_Ignore;
    }
    return Event_Skip;
}

void UiRepaint::Hold(wxEvtHandler* handler, const wxEvent& event)
{
    if (handler != nullptr)
        held_.push_back({handler, std::unique_ptr<wxEvent>(event.Clone())});
}
