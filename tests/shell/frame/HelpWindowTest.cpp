// The help of the running program on a program folder seeded from the
// build's data: F1 in a dialog opens the dialog's page, the help menu opens
// the contents and the search page, and a page that is missing is told to the
// user. The opened pages are left as pictures, as the desktop's web view
// shows them.

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/webview.h>

#include "core/ShowMessageBox.h"
#include "dialogs/CKdTopicFindDialog.h"
#include "shell/windows/HelpTopic.h"
#include "tests/shell/frame/ShellFixture.h"
#include "tests/support/RecordingLauncher.h"
#include "tests/support/TestText.h"
#include "tests/support/window/DialogScript.h"
#include "tests/support/window/WindowScreenshot.h"
#include "ui/CommandIds.h"
#include "ui/DialogHelp.h"

namespace {

namespace fs = std::filesystem;

using kd::test::DialogScript;
using kd::test::U;
using kd::test::W;

class HelpWindowTest : public kd::test::ShellFixture {
protected:
    HelpWindowTest() { InstallProgramHelp(ProgramFolder()); }
    ~HelpWindowTest() override { InstallDialogHelp({}); }

    // The program folder as CKdApp gives it: Windows-1251, ending with "/".
    std::string ProgramFolder() const { return kd::Utf8ToCp1251(Folder().string()) + "/"; }
    fs::path Help() const { return Folder() / "Help"; }

    static void PressF1(wxWindow& window)
    {
        wxKeyEvent f1(wxEVT_CHAR_HOOK);
        f1.m_keyCode = WXK_F1;
        f1.SetEventObject(&window);
        window.ProcessWindowEvent(f1);
    }

    const kd::test::RecordingLauncher launcher_;
};

// Shows the page as the desktop's web view renders it and writes its
// screenshot; the page's title once it has loaded.
wxString ShowPage(const fs::path& page, const std::string& screenshot)
{
    wxFrame frame(nullptr, wxID_ANY, "help", wxDefaultPosition, wxSize(900, 700));
    wxWebView* view = wxWebView::New(&frame, wxID_ANY);
    bool loaded = false;
    view->Bind(wxEVT_WEBVIEW_LOADED, [&loaded](wxWebViewEvent&) { loaded = true; });
    view->Bind(wxEVT_WEBVIEW_ERROR, [&loaded](wxWebViewEvent&) { loaded = true; });
    frame.Show();
    view->LoadURL("file://" + wxString::FromUTF8(page.string()));
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!loaded && std::chrono::steady_clock::now() < limit) {
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(loaded) << page;
    kd::test::WriteWindowScreenshot(frame, screenshot);
    return view->GetCurrentTitle();
}

TEST_F(HelpWindowTest, F1InADialogOpensItsTopic)
{
    CKdTopicFindDialog dialog(settings_, {}, {W("Все передачи")}, nullptr);
    DialogScript script;
    script.Screenshot("help-f1-topic-find").Do("F1", PressF1).Press("wxID_CANCEL");
    EXPECT_EQ(script.Run(dialog), wxID_CANCEL);
    EXPECT_TRUE(script.GetMessages().empty());

    const fs::path topic = Help() / "usage_topic_find.htm";
    ASSERT_EQ(launcher_.Targets(), std::vector<std::string> {topic.string()});
    EXPECT_EQ(ShowPage(topic, "help-page-topic-find"), wxString::FromUTF8("Поиск передач"));
}

TEST_F(HelpWindowTest, AMissingTopicSaysSoAndOpensTheContents)
{
    fs::remove(Help() / "usage_topic_find.htm");
    CKdTopicFindDialog dialog(settings_, {}, {W("Все передачи")}, nullptr);
    DialogScript script;
    script.Do("F1", PressF1)
        .ExpectMessage("Раздел справки «usage_topic_find.htm» не найден! Будет открыто содержание справки.", kIdOk)
        .Press("wxID_CANCEL");
    EXPECT_EQ(script.Run(dialog), wxID_CANCEL);
    EXPECT_EQ(launcher_.Targets(), std::vector<std::string> {(Help() / "index.htm").string()});
}

TEST_F(HelpWindowTest, TheHelpMenuOpensTheContentsAndTheSearchPage)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    shell_->ExecuteCommand(kCmdHelpContents);
    shell_->ExecuteCommand(kCmdHelpSearch);
    EXPECT_EQ(launcher_.Targets(),
              (std::vector<std::string> {(Help() / "index.htm").string(), (Help() / "search.htm").string()}));
    EXPECT_EQ(ShowPage(Help() / "search.htm", "help-page-search"), wxString::FromUTF8("Поиск в справке"));
}

TEST_F(HelpWindowTest, WithoutAnyHelpTheUserIsToldWhereItIsMissing)
{
    fs::remove_all(Help());
    EXPECT_FALSE(OpenHelpTopic(ProgramFolder(), "usage_topic_find.htm"));
    EXPECT_TRUE(launcher_.Targets().empty());
    const std::vector<kd::test::RecordingMessageBox::Shown> boxes = messages_.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(U(boxes[0].text),
              "Раздел справки «usage_topic_find.htm» не найден! Справки нет в папке " + Help().string() + ".");
    EXPECT_EQ(boxes[0].style, kMbIconExclamation);
}

} // namespace

