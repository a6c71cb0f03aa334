/*
 * Builds the About dialog on a temporary program folder and checks its texts, picture, links and
 * F1 help, then the cutting of a URL down to its host. The dialog is never shown: the tests find
 * its controls by id and hand them events made by hand, so no event loop is needed. What a click
 * or F1 opens is read back from the recording launcher of the fixture.
 */
#include "shell/windows/CKdAboutDialog.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "platform/text/Cp1251.h"
#include "tests/support/RecordingLauncher.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WxTestEnvironment.h"

namespace {

class AboutDialogTest : public ::testing::Test {
protected:
    // The program folder as CKdApp gives it: Windows-1251, ending with "/".
    std::string ProgramFolder() const { return kd::Utf8ToCp1251(folder_.Path().string()) + "/"; }

    // The id must belong to a control of the dialog, as the result of FindWindow is used
    // unchecked. GetLabelText drops the mnemonic marks, so a caption with an "&" for its shortcut
    // still compares equal to the plain text.
    wxString Text(const wxWindow& dialog, int id) const
    {
        return static_cast<const wxControl*>(dialog.FindWindow(id))->GetLabelText();
    }

    // No test passes the launcher to a dialog, yet it sees what they open, so it has to live as
    // long as they do. A new fixture for each test starts it with an empty list.
    const kd::test::RecordingLauncher launcher_;
    const kd::test::TempFolder folder_ {"kadrum-about"};
};

TEST_F(AboutDialogTest, ShowsTheProgramAndLinksToTheMaker)
{
    CKdAboutDialog dialog(nullptr, ProgramFolder(), "https://www.example.org/kadrum/", "author@example.org");
    EXPECT_EQ(dialog.GetTitle(), wxString::FromUTF8("О программе"));
    EXPECT_EQ(Text(dialog, CKdAboutDialog::kText), "Kadrum 3.0");
    EXPECT_EQ(Text(dialog, CKdAboutDialog::kSiteLabel), wxString::FromUTF8("Официальный сайт:"));
    EXPECT_EQ(Text(dialog, CKdAboutDialog::kMailLabel), wxString::FromUTF8("Электронная почта:"));
    EXPECT_EQ(Text(dialog, CKdAboutDialog::kCloseButton), wxString::FromUTF8("Закрыть"));
    // The cast demands a real button, not just a window with that id; the next check ties the
    // Escape key to it.
    EXPECT_NE(dynamic_cast<wxButton*>(dialog.FindWindow(CKdAboutDialog::kCloseButton)), nullptr);
    EXPECT_EQ(dialog.GetEscapeId(), CKdAboutDialog::kCloseButton);
    const auto* picture = dynamic_cast<wxStaticBitmap*>(dialog.FindWindow(CKdAboutDialog::kPicture));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->GetBitmap().IsOk());

    auto* site = dynamic_cast<wxHyperlinkCtrl*>(dialog.FindWindow(CKdAboutDialog::kSiteLink));
    auto* mail = dynamic_cast<wxHyperlinkCtrl*>(dialog.FindWindow(CKdAboutDialog::kMailLink));
    ASSERT_NE(site, nullptr);
    ASSERT_NE(mail, nullptr);
    // The label shows the host alone while the URL keeps its path. For the mail link the label is
    // the bare address, and "mailto:" appears in the URL only.
    EXPECT_EQ(site->GetLabel(), "www.example.org");
    EXPECT_EQ(site->GetURL(), "https://www.example.org/kadrum/");
    EXPECT_EQ(site->GetToolTipText(), wxString::FromUTF8("Посетить официальный сайт"));
    EXPECT_EQ(mail->GetLabel(), "author@example.org");
    EXPECT_EQ(mail->GetURL(), "mailto:author@example.org");
    EXPECT_EQ(mail->GetToolTipText(), wxString::FromUTF8("Написать письмо Автору проекта"));

    // A click opens the target through the program's launcher.
    for (wxHyperlinkCtrl* link : {site, mail}) {
        // The event goes straight to the handlers, without the step in which wx itself opens the
        // browser for an unhandled click. A target in the list therefore comes from the program's
        // handler.
        wxHyperlinkEvent click(link, link->GetId(), link->GetURL());
        link->ProcessWindowEvent(click);
    }
    EXPECT_EQ(launcher_.Targets(),
              (std::vector<std::string> {"https://www.example.org/kadrum/", "mailto:author@example.org"}));
}

TEST_F(AboutDialogTest, F1OpensTheAboutPageOfTheHelpFolderWhenItExists)
{
    CKdAboutDialog dialog(nullptr, ProgramFolder(), "https://www.example.org/", "author@example.org");
    // wx offers a key to the dialog as a char hook before the focused control gets it, so F1 is
    // simulated at that level and needs no focus.
    wxKeyEvent f1(wxEVT_CHAR_HOOK);
    f1.m_keyCode = WXK_F1;
    f1.SetEventObject(&dialog);

    // The help folder does not exist yet: the key must open nothing, and ShowHelp reports this
    // with false.
    dialog.ProcessWindowEvent(f1);
    EXPECT_FALSE(dialog.ShowHelp());
    EXPECT_TRUE(launcher_.Targets().empty());

    // The page is added while the same dialog lives on, so the test passes only if the file is
    // looked for at each key press and not once in the constructor.
    std::filesystem::create_directory(folder_.Path() / "Help");
    folder_.Write("Help/about.htm", "<html/>");
    dialog.ProcessWindowEvent(f1);
    EXPECT_EQ(launcher_.Targets(), std::vector<std::string> {(folder_.Path() / "Help" / "about.htm").string()});
}

TEST(AboutDialogHostTest, TheSiteIsShownByItsHostName)
{
    const std::pair<std::string, std::string> cases[] = {
        {"https://www.example.org/kadrum/", "www.example.org"},
        {"http://example.org:8080/a?b", "example.org"},
        {"http://example.org", "example.org"},
        {"www.example.org/index.htm#top", "www.example.org"},
        {"", ""},
    };
    for (const auto& [url, host] : cases)
        EXPECT_EQ(CKdAboutDialog::HostName(url), host) << url;
}

} // namespace
