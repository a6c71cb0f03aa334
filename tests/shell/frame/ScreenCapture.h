#pragma once
// Screenshots for the window tests, read from the X server's root window:
// wx's screen device keeps the first picture it takes in a program.

#include <wx/gdicmn.h>
#include <wx/image.h>

namespace kd::test {

// What the screen shows in the rectangle now; black where nothing could be read.
wxImage CaptureScreen(const wxRect& rect);

} // namespace kd::test
