#include "tests/support/window/ScreenCapture.h"

#include <memory>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace kd::test {

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// The server lists the children of the root from the bottom to the top.
Window FindOnTop(Display* display, int width, int height)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return 0;
    Window found = 0;
    for (unsigned i = count; i-- > 0 && found == 0;) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable
            && attributes.width == width && attributes.height == height)
            found = children[i];
    }
    XFree(children);
    return found;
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

bool CaptureScreenArea(int x, int y, int width, int height, std::vector<unsigned char>& rgb)
{
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display || width <= 0 || height <= 0)
        return false;
    return Capture(display.get(), DefaultRootWindow(display.get()), x, y, width, height, rgb);
}

} // namespace kd::test
