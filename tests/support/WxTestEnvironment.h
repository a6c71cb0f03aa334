#pragma once
// Starts wxWidgets once for a window test program (a display is needed: the
// window tests run under xvfb-run) and ends it after the last test. A test
// fails on a failed wx assertion and on a critical or warning of the
// toolkit. Including this header is enough; the program links the window
// test support.

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/debug.h>
#include <wx/init.h>
#include <wx/log.h>

#include "tests/support/window/ToolkitWarnings.h"

namespace kd::test {

class WxTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "kadrum-window-tests";
        static char* argv[] = {name, nullptr};
        // A failed wx assertion fails the test instead of opening a dialog
        // that nobody closes.
        wxSetAssertHandler([](const wxString& file, int line, const wxString& function, const wxString& condition,
                              const wxString& message) {
            ADD_FAILURE() << "wx assertion at " << file.utf8_string() << ":" << line << " in "
                          << function.utf8_string() << ": " << condition.utf8_string() << " "
                          << message.utf8_string();
        });
        FailOnToolkitWarnings();
        wxApp::SetInstance(new wxApp);
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "no display";
        ASSERT_TRUE(wxTheApp->CallOnInit());
        // Logged errors go to the error stream, not into a message box that
        // nobody closes.
        delete wxLog::SetActiveTarget(new wxLogStderr);
    }
    void TearDown() override
    {
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
};

inline ::testing::Environment* const kWxTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new WxTestEnvironment);

} // namespace kd::test
