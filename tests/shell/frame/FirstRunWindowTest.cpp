// The first start on a fresh program folder through the program's own
// wizards, as a user goes through them: the setup wizard, then the
// new-database wizard told to open the demo database. Meanwhile a later
// start asks for the program, as a second click on its icon does.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/toplevel.h>

#include "shell/frame/ProgramWizards.h"
#include "shell/windows/HelpTopic.h"
#include "tests/shell/frame/ShellFixture.h"
#include "tests/support/RecordingLauncher.h"
#include "tests/support/TestText.h"
#include "tests/support/window/DialogScript.h"
#include "tests/support/window/WindowScreenshot.h"
#include "ui/DialogHelp.h"
#include "ui/WxText.h"

namespace {

namespace fs = std::filesystem;

using kd::test::DialogScript;
using kd::test::W;

constexpr const char* kNext = "ID_12324";
constexpr const char* kFinish = "ID_12325";

class FirstRunWindowTest : public kd::test::ShellFixture {
protected:
    FirstRunWindowTest()
    {
        // As the program starts by default: with its splash window.
        settings_.SetNumber("Settings\\General", "ShowStartup", 1);
        InstallProgramHelp(kd::Utf8ToCp1251(Folder().string()) + "/");
        shell_ = std::make_unique<KadrumShell>(
            KadrumShell::Services {settings_, sounds_, wizards_, files_, wizards_, wizards_, nullptr, jobs_}, Folder());
        wizards_.Attach(*shell_);
    }
    ~FirstRunWindowTest() override
    {
        // The wizards go before the fixture's shell would.
        if (shell_) {
            CloseFrame();
            shell_->ShutDown();
            shell_.reset();
        }
        InstallDialogHelp({});
    }

    static wxDialog* ModalDialog()
    {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<wxDialog*>(window);
            if (dialog != nullptr && dialog->IsModal())
                return dialog;
        }
        return nullptr;
    }
    static void PressF1(wxWindow& window)
    {
        wxKeyEvent f1(wxEVT_CHAR_HOOK);
        f1.m_keyCode = WXK_F1;
        f1.SetEventObject(&window);
        window.ProcessWindowEvent(f1);
    }
    bool FrameShown() const { return shell_->GetFrame() != nullptr && shell_->GetFrame()->IsShown(); }
    std::string HelpPage(const char* name) const { return (Folder() / "Help" / name).string(); }

    ProgramWizards wizards_ {files_, settings_};
    const kd::test::RecordingLauncher launcher_;
};

TEST_F(FirstRunWindowTest, TheWizardsEndInTheMainWindowWithTheChosenDatabaseAndALaterStartWaitsForThem)
{
    bool frameShownDuringWizards = false;
    const auto laterStart = [&](wxWindow&) {
        shell_->RaiseWindow();
        frameShownDuringWizards = frameShownDuringWizards || FrameShown();
    };
    DialogScript script;
    script.Do("a later start during the setup wizard", laterStart)
        .Press(kNext)
        .Press(kNext)
        .Press(kNext)
        .Press(kFinish)
        .WaitUntil("the new-database wizard", [] { return ModalDialog() != nullptr; })
        .Do("a later start during the new-database wizard", laterStart)
        .Screenshot("first-run-later-start")
        .Do("F1 in the wizard", [](wxWindow& wizard) { PressF1(wizard); })
        .SetCheck("ID_1148", true)
        .SetText("ID_1145", kd::Cp1251ToUtf8(DemoDatabase()))
        .Press(kNext)
        .Do("the last page", laterStart)
        .Press(kFinish);
    bool started = false;
    script.RunAround([&] {
        KadrumShell::StartOptions options;
        options.splashPauseMs = 0;
        started = shell_->Start(options);
    });
    ASSERT_TRUE(started);
    EXPECT_TRUE(script.GetMessages().empty());
    EXPECT_FALSE(frameShownDuringWizards) << "the main window showed beside an open wizard";

    // No wizard is left open and no event loop of one runs: the program goes
    // on in its own loop, in the main window with the chosen database.
    EXPECT_EQ(ModalDialog(), nullptr);
    EXPECT_EQ(wxEventLoopBase::GetActive(), nullptr);
    CKdFrame* frame = shell_->GetFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_EQ(shell_->GetDocument().GetPath(), DemoDatabase());
    EXPECT_EQ(FromWx(frame->GetTitle()), W("Demo.kdm - Kadrum"));
    EXPECT_FALSE(shell_->GetDocument().GetDatabase()->Units().empty());
    LetItPaint();
    kd::test::WriteWindowScreenshot(*frame, "first-run-main-window");

    // Help answers in the wizard and in the main window.
    PressF1(*frame);
    EXPECT_EQ(launcher_.Targets(), (std::vector<std::string> {HelpPage("usage_file_new.htm"), HelpPage("index.htm")}));
    // Now a later start brings the main window forward.
    frame->Iconize(true);
    shell_->RaiseWindow();
    EXPECT_FALSE(frame->IsIconized());
}

} // namespace
