#pragma once
// Screenshots of windows for a person to look at: the window as it shows on
// the (virtual) screen, written as build/test-output/NAME.png.

#include <filesystem>
#include <string>

class wxWindow;

namespace kd::test {

// Lets the window paint, then writes it; the file written.
std::filesystem::path WriteWindowScreenshot(wxWindow& window, const std::string& name);

} // namespace kd::test
