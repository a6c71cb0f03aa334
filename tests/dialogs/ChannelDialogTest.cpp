/*
 * Opens the channel parameters dialog on a small kernel where two sources serve channel 5, then
 * checks what it shows and what it returns. The script edits the fields and presses OK; alias,
 * default offset and conditions are read from the dialog after Run has returned. The navigation
 * test does not run the dialog and hands events straight to its web view.
 */
#include "dialogs/CKdChannelDialog.h"

#include <gtest/gtest.h>

#include <wx/webview.h>

#include "core/ShowMessageBox.h"
#include "dialogs/DialogTexts.h"
#include "tests/dialogs/DesignFolders.h"
#include "tests/dialogs/PaneLoading.h"
#include "tests/dialogs/DialogKernel.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/window/DialogScript.h"

namespace {

using kd::test::DesignFolders;
using kd::test::DialogKernel;
using kd::test::DialogScript;
using kd::test::SourceId;
using kd::test::U;
using kd::test::W;

class ChannelDialogTest : public ::testing::Test {
protected:
    ChannelDialogTest()
    {
        world.Source("AAAA", "Альфа & Омега", KD_DATA_PROGRAMS | KD_DATA_ONLINE, {5});
        world.Source("BBBB", "Бета", KD_DATA_PROGRAMS | KD_DATA_ONLINE, {5});
    }
    static std::vector<std::string> Lines(wxWindow& dialog)
    {
        std::vector<std::string> lines;
        const wxListBox& list = CKdChannelDialog::kSources.In(dialog);
        for (unsigned i = 0; i < list.GetCount(); ++i)
            lines.push_back(list.GetString(i).utf8_string());
        return lines;
    }

    // Built anew for each test and destroyed after the test body's locals, so the kernel outlives
    // the dialogs made from it.
    DialogKernel world;
};

TEST_F(ChannelDialogTest, BlocksASourceGivesAnotherItsOffsetAndRefusesAnythingButAWholeNumber)
{
    // Бета starts with its own offset of 30 minutes and is not blocked, Альфа has no condition,
    // and the channel's default is 0.
    CKdChannelDialog dialog(world.kernel, 5, {CKdCondition(5, SourceId("BBBB"), 30, 0)}, W("Пятый канал"),
                            W("Пятый"), 0, DesignFolders(), nullptr);
    EXPECT_EQ(CKdChannelDialog::kKernelTitle.In(dialog).GetValue().utf8_string(), "Пятый канал");
    EXPECT_FALSE(CKdChannelDialog::kNoSource.In(dialog).IsShown());
    // The document is HTML, so the ampersand of the title has to appear escaped.
    EXPECT_NE(U(dialog.GetDescriptionPane().GetDocument()).find("Альфа &amp; Омега"), std::string::npos)
        << "the first source is described";

    // The first OK is refused because "полчаса" is not a number, and the dialog stays open for the
    // correction. " 30 " is then accepted in spite of its spaces.
    DialogScript script;
    script.SetCheck("ID_1384", true)
        .Do("a blocked source's offset cannot be edited", [&](wxWindow& shown) {
            EXPECT_FALSE(CKdChannelDialog::kSourceMinutes.In(shown).IsEnabled());
            EXPECT_EQ(Lines(shown), (std::vector<std::string> {"Альфа & Омега [блокирован]", "Бета [+0:30]"}));
        })
        .Choose("ID_1052", 1)
        .Do("the given condition shows", [&](wxWindow& shown) {
            EXPECT_EQ(CKdChannelDialog::kSourceMinutes.In(shown).GetValue(), "30");
            EXPECT_FALSE(CKdChannelDialog::kBlocked.In(shown).GetValue());
        })
        .SetText("ID_1026", "полчаса")
        .Press("wxID_OK")
        .ExpectMessage(dialog_texts::kNotAWholeNumber, kIdOk)
        .SetText("ID_1026", " 30 ")
        .SetText("ID_1024", "Пятый [СПб]")
        .WaitUntil("the description shows", kd::test::AfterLoading([&] { return dialog.GetDescriptionPane().IsShowingDocument(); }))
        .Screenshot("channel-parameters-blocked")
        .Press("wxID_OK");
    EXPECT_EQ(script.Run(dialog), wxID_OK);

    EXPECT_EQ(U(dialog.GetAlias()), "Пятый [СПб]");
    EXPECT_EQ(dialog.GetDefaultMinutes(), 30);
    const std::vector<CKdCondition> conditions = dialog.TakeConditions();
    ASSERT_EQ(conditions.size(), 1u) << "Бета's 30 is the default now";
    // Being blocked sets Альфа apart from the default, so its condition is kept, while Бета's 30
    // against a default of 30 is dropped.
    EXPECT_EQ(conditions[0].GetExpert(), SourceId("AAAA"));
    EXPECT_EQ(conditions[0].GetBlocked(), 1);
}

TEST_F(ChannelDialogTest, AChannelNoSourceServesShowsWhyAndKeepsTheNameAndOffset)
{
    // Both sources list channel 5 alone, so channel 7 has none and the notice replaces the source
    // list.
    CKdChannelDialog dialog(world.kernel, 7, {}, W("Седьмой"), W("Седьмой"), 0, DesignFolders(), nullptr);
    EXPECT_TRUE(CKdChannelDialog::kNoSource.In(dialog).IsShown());
    EXPECT_FALSE(CKdChannelDialog::kSources.In(dialog).IsShown());
    DialogScript script;
    script.Screenshot("channel-parameters-no-source").SetText("ID_1026", "-90").Press("wxID_OK");
    EXPECT_EQ(script.Run(dialog), wxID_OK);
    EXPECT_EQ(dialog.GetDefaultMinutes(), -90);
    EXPECT_TRUE(dialog.TakeConditions().empty());
}

TEST_F(ChannelDialogTest, TheDescriptionPaneGoesToNoAddressButItsOwnPages)
{
    CKdChannelDialog dialog(world.kernel, 5, {}, W("Пятый"), W("Пятый"), 0, DesignFolders(), nullptr);
    wxWebView& view = dialog.GetDescriptionPane().GetView();
    for (const char* url : {"file:///", "about:blank", "http://example.org/", "file:///etc/passwd"}) {
        // The event is made by hand and no page is loaded. A notify event starts out allowed, so a
        // refusal means that a handler vetoed it.
        wxWebViewEvent event(wxEVT_WEBVIEW_NAVIGATING, view.GetId(), url, "");
        event.SetEventObject(&view);
        view.HandleWindowEvent(event);
        // The page the dialog is writing, from the root folder; not even a
        // blank page the program did not ask for.
        const bool own = std::string(url) == "file:///";
        EXPECT_EQ(event.IsAllowed(), own) << url;
    }
}

} // namespace
