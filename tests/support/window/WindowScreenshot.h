#pragma once
// Screenshots of windows for a person to look at: the window as it shows on
// the (virtual) screen, written as build/test-output/NAME.png.

#include <filesystem>
#include <string>

#include <wx/gdicmn.h>
#include <wx/image.h>

class wxTopLevelWindow;
class wxWindow;

namespace kd::test {

// Lets the window paint, then writes it; the file written.
std::filesystem::path WriteWindowScreenshot(wxWindow& window, const std::string& name);
// Lets the windows paint, then writes what the screen shows in the
// rectangle, whichever windows are there (a window with the one over it).
std::filesystem::path WriteScreenScreenshot(const wxRect& rect, const std::string& name);

// Where the display server shows the window, its frame left out, whatever
// the toolkit believes; empty when it does not show.
wxRect ShownArea(const wxTopLevelWindow& window);

// What the screen shows in the rectangle now; black where nothing could be
// read. The toolkit's screen device keeps the first picture it takes in a
// program, so the pixels come from the display server.
wxImage CaptureScreen(const wxRect& rect);

} // namespace kd::test
