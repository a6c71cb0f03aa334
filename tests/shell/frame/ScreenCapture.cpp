/*
 * Copies a rectangle of the X root window into a wxImage over a display connection that lasts one
 * call.
 */
#include "tests/shell/frame/ScreenCapture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace kd::test {

wxImage CaptureScreen(const wxRect& rect)
{
    wxImage image(rect.width, rect.height);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return image;
    // The rectangle must lie wholly on the screen, or the X server answers with a BadMatch error.
    if (XImage* shot = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y,
                                 static_cast<unsigned>(rect.width), static_cast<unsigned>(rect.height), AllPlanes,
                                 ZPixmap)) {
        for (int y = 0; y < rect.height; ++y) {
            for (int x = 0; x < rect.width; ++x) {
                const unsigned long pixel = XGetPixel(shot, x, y);
                // Red is taken from bits 16 to 23, so 0xFF8000 gives 255, 128, 0.
                image.SetRGB(x, y, (pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
            }
        }
        XDestroyImage(shot);
    }
    XCloseDisplay(display);
    return image;
}

} // namespace kd::test
