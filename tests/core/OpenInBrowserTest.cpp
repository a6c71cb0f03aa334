/*
 * Checks that a target reaches the installed launcher unchanged and that the launcher's answer is
 * returned. The launcher is shared state: it is in place while a RecordingLauncher exists.
 */
#include "core/OpenInBrowser.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/RecordingLauncher.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::W;

TEST(OpenInBrowserTest, HandsTheTargetOverAsOneUtf8Argument)
{
    EXPECT_FALSE(OpenInBrowser("/tmp/page.htm")); // no launcher installed

    {
        kd::test::RecordingLauncher launcher;
        EXPECT_TRUE(OpenInBrowser(W("/tmp/Отчёт \"1\"; rm -rf ~.htm")));
        // A refused target is still recorded, so both appear below.
        launcher.Answer(false);
        EXPECT_FALSE(OpenInBrowser("http://example.org/?a=1&b=2"));
        // Quotes, semicolons and blanks arrive untouched in one string.
        EXPECT_EQ(launcher.Targets(),
                  (std::vector<std::string> {"/tmp/Отчёт \"1\"; rm -rf ~.htm", "http://example.org/?a=1&b=2"}));
    }
    EXPECT_FALSE(OpenInBrowser("/tmp/page.htm")); // the launcher is gone
}

} // namespace
