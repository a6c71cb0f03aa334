/*
 * Turns the X server's event stream into times for each top-level window. The constructor
 * subscribes to the root window's children; WatchUntil alternates between Handle, which drains the
 * queued events into windows_, and a poll on the connection, and puts windows_ to the caller's
 * predicate after each drain. Call Restart before each watch, as it sets the zero of the times,
 * and WatchUntil only once Connected holds, since Handle works on the open connection.
 */
#include "bench/startup/WindowWatcher.h"

#include <poll.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

namespace kd::bench {

namespace {

// Windows go while they are looked at: what they refuse is no error here.
int IgnoreErrors(::Display*, XErrorEvent*) { return 0; }

std::string NameOf(::Display* display, ::Window window)
{
    const Atom utf8Name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    std::string name;
    // The length counts 32-bit units, so up to 4096 bytes of title are read. An absent property
    // still returns Success but leaves value null, and the older WM_NAME is tried below.
    if (XGetWindowProperty(display, window, utf8Name, 0, 1024, False, utf8, &type, &format, &count, &after, &value) ==
            Success &&
        value != nullptr) {
        name.assign(reinterpret_cast<const char*>(value), count);
        XFree(value);
        return name;
    }
    char* plain = nullptr;
    if (XFetchName(display, window, &plain) != 0 && plain != nullptr) {
        name = plain;
        XFree(plain);
    }
    return name;
}

} // namespace

struct WindowWatcher::Display {
    ::Display* x = nullptr;
    int damageEvent = 0;
    bool damage = false;
};

WindowWatcher::WindowWatcher(const std::string& display) : display_(std::make_unique<Display>())
{
    // Holds for the whole process. Xlib's default handler would end the program on a request to a
    // window just destroyed.
    XSetErrorHandler(&IgnoreErrors);
    display_->x = XOpenDisplay(display.c_str());
    if (display_->x == nullptr)
        return;
    int damageError = 0;
    display_->damage = XDamageQueryExtension(display_->x, &display_->damageEvent, &damageError) != 0;
    XSelectInput(display_->x, DefaultRootWindow(display_->x), SubstructureNotifyMask);
    // Waits until the server has taken the subscription, so that a program started right after
    // cannot create its windows unseen.
    XSync(display_->x, False);
}

WindowWatcher::~WindowWatcher()
{
    if (display_->x != nullptr)
        XCloseDisplay(display_->x);
}

bool WindowWatcher::Connected() const { return display_->x != nullptr && display_->damage; }

void WindowWatcher::Restart(Clock::time_point start)
{
    windows_.clear();
    start_ = start;
}

double WindowWatcher::Now() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

WindowWatcher::Window* WindowWatcher::Find(unsigned long id)
{
    for (Window& window : windows_)
        if (window.id == id)
            return &window;
    return nullptr;
}

void WindowWatcher::Handle()
{
    ::Display* const x = display_->x;
    while (XPending(x) > 0) {
        XEvent event;
        XNextEvent(x, &event);
        const double now = Now();
        // The server assigns the extension's event base at run time, so this test cannot be a case
        // label below.
        if (event.type == display_->damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            Window* window = Find(damage.drawable);
            if (window != nullptr && window->mapped >= 0 && window->painted < 0)
                window->painted = now;
            continue;
        }
        switch (event.type) {
        case CreateNotify:
            if (event.xcreatewindow.parent == DefaultRootWindow(x) && Find(event.xcreatewindow.window) == nullptr) {
                Window window;
                window.id = event.xcreatewindow.window;
                windows_.push_back(window);
                // Raw rectangles report each drawing without the damage being subtracted first, so
                // drawing before the map does not use up the notice wanted after it.
                XDamageCreate(x, event.xcreatewindow.window, XDamageReportRawRectangles);
            }
            break;
        case MapNotify:
            if (Window* window = Find(event.xmap.window); window != nullptr && window->mapped < 0) {
                window->mapped = now;
                window->overrideRedirect = event.xmap.override_redirect != 0;
                window->name = NameOf(x, event.xmap.window);
            }
            break;
        case UnmapNotify:
        case DestroyNotify: {
            const ::Window id = event.type == UnmapNotify ? event.xunmap.window : event.xdestroywindow.window;
            // The first end counts: a window unmapped at 2.0 and destroyed at 2.1 keeps 2.0.
            // Windows that Restart forgot are not found and change nothing.
            if (Window* window = Find(id); window != nullptr && window->mapped >= 0 && window->unmapped < 0)
                window->unmapped = now;
            break;
        }
        default:
            break;
        }
    }
}

bool WindowWatcher::WatchUntil(const std::function<bool(const std::vector<Window>&)>& done, Clock::duration limit)
{
    const Clock::time_point end = Clock::now() + limit;
    for (;;) {
        // Must come before the poll: events Xlib has already read wait in its own queue and would
        // not make the socket readable.
        Handle();
        if (done(windows_))
            return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd fd{ConnectionNumber(display_->x), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
    }
}

} // namespace kd::bench
