// The desktop's opener gets the target as one argument, blanks, quotes and
// all; without any way to a browser the user is told so.

#include "shell/windows/WxBrowserLauncher.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <wx/app.h>

#include "tests/support/RecordingMessageBox.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestText.h"
#include "tests/support/WxTestEnvironment.h"

namespace {

using kd::test::RecordingMessageBox;
using kd::test::ScopedEnvironment;
using kd::test::TempFolder;
using kd::test::W;

class WxBrowserLauncherTest : public ::testing::Test {
protected:
    WxBrowserLauncherTest()
    {
        std::filesystem::create_directories(Bin());
        std::filesystem::create_directories(temp_.Path() / "data");
    }
    std::filesystem::path Bin() const { return temp_.Path() / "bin"; }
    void WriteOpener(const std::string& script) const
    {
        const std::filesystem::path opener = Bin() / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\n" << script;
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    }
    // An opener that writes down how many arguments it got and the first.
    void InstallOpener() const
    {
        const std::string opened = (temp_.Path() / "opened").string();
        WriteOpener("printf '%s\\n%s' \"$#\" \"$1\" > \"" + opened + ".part\" && /bin/mv \"" + opened + ".part\" \"" +
                    opened + "\"\n");
    }
    // Lets the events run until the condition holds or the time is up.
    static bool Within(const std::function<bool()>& condition, int attempts = 500)
    {
        for (int attempt = 0; attempt < attempts && !condition(); ++attempt) {
            wxTheApp->Yield(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return condition();
    }
    // What the opener wrote, once it has run.
    std::string Opened() const
    {
        const std::filesystem::path file = temp_.Path() / "opened";
        for (int attempt = 0; attempt < 500 && !std::filesystem::exists(file); ++attempt) {
            wxTheApp->ProcessPendingEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return kd::test::ReadText(file);
    }

    TempFolder temp_;
    // Nothing of the machine's: no opener but the test's, no desktop handlers.
    ScopedEnvironment path_ {"PATH", Bin().c_str()};
    ScopedEnvironment dataDirs_ {"XDG_DATA_DIRS", (temp_.Path() / "data").c_str()};
    ScopedEnvironment dataHome_ {"XDG_DATA_HOME", (temp_.Path() / "data").c_str()};
    RecordingMessageBox messages_;
    WxBrowserLauncher launcher_;
};

TEST_F(WxBrowserLauncherTest, TheOpenerGetsTheTargetAsOneArgument)
{
    InstallOpener();
    const std::string target = "/tmp/Отчёт \"1\"; rm -rf ~.htm";
    ASSERT_TRUE(launcher_.Launch(target));
    EXPECT_EQ(Opened(), "1\n" + target);
    EXPECT_TRUE(messages_.Boxes().empty());
}

TEST_F(WxBrowserLauncherTest, WithoutAnyWayToABrowserTheUserIsTold)
{
    for (const std::string target : {"http://example.invalid/", "/tmp/Справка/index.htm"}) {
        messages_.Clear();
        EXPECT_FALSE(launcher_.Launch(target)) << target;
        ASSERT_EQ(messages_.Boxes().size(), 1u) << target;
        const std::string text = messages_.Boxes()[0].text;
        EXPECT_NE(text.find(kd::Utf8ToCp1251(target)), std::string::npos) << target;
        EXPECT_NE(text.find("xdg-utils"), std::string::npos);
        EXPECT_EQ(messages_.Boxes()[0].style, 48u);
    }
}

// xdg-open ends with status 3 when nothing on the desktop opens the target:
// the launch itself went well, the user learns of the failure afterwards.
TEST_F(WxBrowserLauncherTest, AnOpenerThatFindsNothingToOpenWithIsToldToTheUser)
{
    WriteOpener("exit 3\n");
    const std::string target = "/tmp/Справка/index.htm";
    ASSERT_TRUE(launcher_.Launch(target));
    ASSERT_TRUE(Within([&] { return !messages_.Boxes().empty(); })) << "the failure was not told";
    ASSERT_EQ(messages_.Boxes().size(), 1u);
    EXPECT_NE(messages_.Boxes()[0].text.find(kd::Utf8ToCp1251(target)), std::string::npos);
    EXPECT_EQ(messages_.Boxes()[0].style, 48u);

    // An opener that did its work says nothing, also once it has ended.
    messages_.Clear();
    InstallOpener();
    ASSERT_TRUE(launcher_.Launch(target));
    EXPECT_EQ(Opened(), "1\n" + target);
    Within([] { return false; }, 50);
    EXPECT_TRUE(messages_.Boxes().empty());
}

} // namespace
