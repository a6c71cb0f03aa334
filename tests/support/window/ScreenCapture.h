#pragma once
// Reads the pixels of the top-most shown window of that size from the display
// server. Without a window manager the server puts windows where it likes,
// not where the toolkit believes they are, so the window is found in the
// server's own list; under a window manager, in the frames it made. Kept
// apart from the toolkit's headers: the display library's macros clash with
// them.

#include <string>
#include <vector>

namespace kd::test {

// Red, green and blue bytes by rows; false when no such window shows.
bool CaptureTopWindow(int width, int height, std::vector<unsigned char>& rgb);

// Where the top-most shown window of that title (UTF-8) is on the screen,
// its frame left out; false when none shows.
bool FindShownWindow(const std::string& title, int& x, int& y, int& width, int& height);

// Reads what the screen shows in a rectangle now, whatever window is there;
// under a window manager each window as it holds its picture.
bool CaptureScreenArea(int x, int y, int width, int height, std::vector<unsigned char>& rgb);

} // namespace kd::test
