#include "tests/support/window/ScreenCapture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace kd::test {

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// The children of a window from the bottom to the top, as the server lists
// them.
std::vector<Window> Children(Display* display, Window window)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0)
        return {};
    std::vector<Window> list(children, children + count);
    XFree(children);
    return list;
}

bool IsMapped(Display* display, Window window, XWindowAttributes& attributes)
{
    return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// A window manager marks the windows it took in with WM_STATE.
bool IsManaged(Display* display, Window window)
{
    const Atom state = XInternAtom(display, "WM_STATE", True);
    if (state == None)
        return false;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool managed = XGetWindowProperty(display, window, state, 0, 1, False, AnyPropertyType, &type, &format,
                                            &count, &after, &data)
                             == Success
                         && type != None;
    if (data != nullptr)
        XFree(data);
    return managed;
}

// A shown window at the top of the server's tree and, when it is a window
// manager's frame, the window it holds.
struct TopWindow {
    Window top = 0;
    Window held = 0;

    Window Shown() const { return held != 0 ? held : top; }
};

// From the bottom to the top.
std::vector<TopWindow> TopWindows(Display* display)
{
    std::vector<TopWindow> windows;
    XWindowAttributes attributes;
    for (const Window child : Children(display, DefaultRootWindow(display))) {
        if (!IsMapped(display, child, attributes) || attributes.c_class != InputOutput)
            continue;
        TopWindow window {child, 0};
        if (!IsManaged(display, child))
            for (const Window inner : Children(display, child))
                if (IsManaged(display, inner) && IsMapped(display, inner, attributes))
                    window.held = inner;
        windows.push_back(window);
    }
    return windows;
}

// The title a window carries for the desktop, UTF-8.
std::string TitleOf(Display* display, Window window)
{
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count, &after, &data)
            == Success
        && data != nullptr && format == 8)
        title.assign(reinterpret_cast<const char*>(data), count);
    if (data != nullptr)
        XFree(data);
    return title;
}

Window FindOnTop(Display* display, int width, int height)
{
    const std::vector<TopWindow> windows = TopWindows(display);
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        XWindowAttributes attributes;
        if (IsMapped(display, window->Shown(), attributes) && attributes.width == width
            && attributes.height == height)
            return window->Shown();
    }
    return 0;
}

// The share of the pixel a mask selects, as a byte.
unsigned char Channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    int shift = 0;
    while ((mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return static_cast<unsigned char>(((pixel >> shift) & mask) * 255 / mask);
}

// The pixels of the image as red, green and blue bytes by rows.
void ReadPixels(XImage* image, int width, int height, std::vector<unsigned char>& rgb)
{
    rgb.clear();
    rgb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            rgb.push_back(Channel(pixel, image->red_mask));
            rgb.push_back(Channel(pixel, image->green_mask));
            rgb.push_back(Channel(pixel, image->blue_mask));
        }
    }
}

// Reads a rectangle of a window of the server.
bool Capture(Display* display, Window window, int x, int y, int width, int height, std::vector<unsigned char>& rgb)
{
    XImage* image = XGetImage(display, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    ReadPixels(image, width, height, rgb);
    XDestroyImage(image);
    return true;
}

} // namespace

bool CaptureTopWindow(int width, int height, std::vector<unsigned char>& rgb)
{
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display || width <= 0 || height <= 0)
        return false;
    const Window target = FindOnTop(display.get(), width, height);
    if (target == 0)
        return false;
    return Capture(display.get(), target, 0, 0, width, height, rgb);
}

bool FindShownWindow(const std::string& title, int& x, int& y, int& width, int& height)
{
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display)
        return false;
    const std::vector<TopWindow> windows = TopWindows(display.get());
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        const Window shown = window->Shown();
        XWindowAttributes attributes;
        Window child = 0;
        if (IsMapped(display.get(), shown, attributes) && TitleOf(display.get(), shown) == title
            && XTranslateCoordinates(display.get(), shown, DefaultRootWindow(display.get()), 0, 0, &x, &y, &child)
                   != 0) {
            width = attributes.width;
            height = attributes.height;
            return true;
        }
    }
    return false;
}

bool CaptureScreenArea(int x, int y, int width, int height, std::vector<unsigned char>& rgb)
{
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display || width <= 0 || height <= 0)
        return false;
    const Window root = DefaultRootWindow(display.get());
    // The server reads only what lies on the screen; the rest stays black.
    const int screenWidth = DisplayWidth(display.get(), DefaultScreen(display.get()));
    const int screenHeight = DisplayHeight(display.get(), DefaultScreen(display.get()));
    rgb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0);
    const auto lay = [&](Window window, int left, int top, int windowWidth, int windowHeight) {
        const int fromX = std::max({x, left, 0}), fromY = std::max({y, top, 0});
        const int toX = std::min({x + width, left + windowWidth, screenWidth});
        const int toY = std::min({y + height, top + windowHeight, screenHeight});
        std::vector<unsigned char> part;
        if (fromX >= toX || fromY >= toY
            || !Capture(display.get(), window, fromX - left, fromY - top, toX - fromX, toY - fromY, part))
            return false;
        for (int row = 0; row < toY - fromY; ++row)
            std::copy_n(part.begin() + static_cast<std::ptrdiff_t>(row) * (toX - fromX) * 3, (toX - fromX) * 3,
                        rgb.begin() + (static_cast<std::ptrdiff_t>(fromY - y + row) * width + (fromX - x)) * 3);
        return true;
    };
    if (!lay(root, 0, 0, screenWidth, screenHeight))
        return false;
    // Under a window manager the virtual server leaves a window black on its
    // screen when its visual is not the one of its frame, though the window
    // holds its picture: each frame and the window in it are read by
    // themselves and laid over the screen from the bottom to the top.
    const std::vector<TopWindow> windows = TopWindows(display.get());
    if (std::none_of(windows.begin(), windows.end(), [](const TopWindow& window) { return window.held != 0; }))
        return true;
    for (const TopWindow& window : windows)
        for (const Window part : {window.top, window.held}) {
            XWindowAttributes attributes;
            int left = 0, top = 0;
            Window child = 0;
            if (part != 0 && IsMapped(display.get(), part, attributes)
                && XTranslateCoordinates(display.get(), part, root, 0, 0, &left, &top, &child) != 0)
                lay(part, left, top, attributes.width, attributes.height);
        }
    return true;
}

} // namespace kd::test
