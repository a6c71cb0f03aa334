/*
 * Writes pictures of windows or screen areas as PNG files. Both public writers first let pending
 * painting happen, then fetch pixels through the screen capture functions, and finally save the
 * image, failing the test if there is none. ShownArea and CaptureScreen can be used alone and do
 * not wait for painting, so a caller must see to that first.
 */
#include "tests/support/window/WindowScreenshot.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "tests/support/window/ScreenCapture.h"

namespace kd::test {

namespace {

// Handles pending UI events in the active loop, or in a temporary one when the test runs outside
// any loop, since yielding needs a loop. Events of other categories stay queued.
void YieldForPaint()
{
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
        loop->YieldFor(wxEVT_CATEGORY_UI);
        return;
    }
    wxEventLoop temporary;
    const wxEventLoopActivator active(&temporary);
    temporary.YieldFor(wxEVT_CATEGORY_UI);
}

// Lets the display server map and draw what is due; nothing else runs, not
// even a script's timer.
void LetItPaint()
{
    // Painting takes several exchanges with the server, hence ten rounds of yield and pause, at
    // least 200 ms together.
    for (int round = 0; round < 10; ++round) {
        YieldForPaint();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

wxImage Capture(const wxWindow& window)
{
    const wxSize size = window.GetSize();
    std::vector<unsigned char> rgb;
    // The window is looked up by its size alone; the empty image returned on failure makes Write
    // fail the test.
    if (!CaptureTopWindow(size.x, size.y, rgb))
        return {};
    wxImage image(size.x, size.y);
    // The image holds three bytes per pixel, the same layout as rgb, so a 200 by 100 window copies
    // 60000 bytes.
    std::copy(rgb.begin(), rgb.end(), image.GetData());
    return image;
}

} // namespace

wxRect ShownArea(const wxTopLevelWindow& window)
{
    int x = 0, y = 0, width = 0, height = 0;
    if (!FindShownWindow(window.GetTitle().utf8_string(), x, y, width, height))
        return {};
    return {x, y, width, height};
}

wxImage CaptureScreen(const wxRect& rect)
{
    // A new wxImage starts out black, which is what remains when the capture fails.
    wxImage image(rect.width, rect.height);
    std::vector<unsigned char> rgb;
    if (CaptureScreenArea(rect.x, rect.y, rect.width, rect.height, rgb))
        std::copy(rgb.begin(), rgb.end(), image.GetData());
    return image;
}

namespace {

std::filesystem::path Write(const wxImage& image, const std::string& name)
{
    const std::filesystem::path file = std::filesystem::path(KADRUM_TEST_OUTPUT) / (name + ".png");
    EXPECT_TRUE(image.IsOk()) << "the window " << name << " is not on the screen";
    // EXPECT_TRUE does not stop the function, so a missing image has to leave here before it is
    // saved.
    if (!image.IsOk())
        return file;
    std::filesystem::create_directories(file.parent_path());
    // wxWidgets takes ownership of the handler; the lookup keeps it from being added twice.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    EXPECT_TRUE(image.SaveFile(wxString::FromUTF8(file.string()), wxBITMAP_TYPE_PNG)) << file;
    return file;
}

} // namespace

std::filesystem::path WriteWindowScreenshot(wxWindow& window, const std::string& name)
{
    LetItPaint();
    return Write(Capture(window), name);
}

std::filesystem::path WriteScreenScreenshot(const wxRect& rect, const std::string& name)
{
    LetItPaint();
    return Write(CaptureScreen(rect), name);
}

} // namespace kd::test
