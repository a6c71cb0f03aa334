#pragma once
// Repaints the windows while a long operation of the user-interface thread
// holds the event loop (progress and splash windows): only the interface's
// own events run (paint, size, map), never the work of other handlers.
//
// Input waits in the toolkit until the loop runs again. Under GTK the yield
// still dispatches due timers and delivers close requests and dropped files,
// each of which could start work of its own in the middle of the operation;
// while this object yields it holds them back (a timer's ticks as one, as a
// Windows timer coalesces them) and hands them to their windows' queues when
// it is destroyed, after the operation.

#include <memory>
#include <utility>
#include <vector>

#include <wx/eventfilter.h>
#include <wx/weakref.h>

class wxEvent;
class wxEvtHandler;
class wxWindow;

class UiRepaint : private wxEventFilter {
public:
    UiRepaint();
    ~UiRepaint() override;
    UiRepaint(const UiRepaint&) = delete;
    UiRepaint& operator=(const UiRepaint&) = delete;

    // Shows the window and paints it, waiting a moment (a tenth of a second
    // at most) for the display server to map it: a window made during such an
    // operation would otherwise stay blank until its first repaint.
    void Show(wxWindow& window);
    // Paints what is due in the window and every other one now.
    void Run(wxWindow& window);

    // Events held back so far.
    std::size_t HeldCount() const { return held_.size(); }

private:
    struct Held {
        wxWeakRef<wxEvtHandler> handler;
        std::unique_ptr<wxEvent> event;
    };

    int FilterEvent(wxEvent& event) override;
    void Hold(wxEvtHandler* handler, const wxEvent& event);

    bool yielding_ = false;
    std::vector<Held> held_;
    // The window Show waits for, and whether it has painted.
    const wxWindow* awaited_ = nullptr;
    bool painted_ = false;
};
