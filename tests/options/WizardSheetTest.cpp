/*
 * Tests the wizard sheet with small pages: moving between them, the Cancel question, a page driven
 * by a background job, and help. NamePage and RememberPage log their handler calls in a
 * TestWizardContext, and that log shows the order in which the sheet asks, leaves and shows pages.
 * A DialogScript plays the user; its Run keeps the sheet open and returns the sheet's result,
 * kFinished or wxID_CANCEL.
 */
#include "options/CKdPropertySheet.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ShowMessageBox.h"
#include "dialogs/CKdBannerCtrl.h"
#include "options/OptionsTexts.h"
#include "shell/windows/WxJobBridge.h"
#include "tests/options/TestPages.h"
#include "tests/support/TestText.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/window/DialogScript.h"
#include "ui/DialogHelp.h"

namespace {

using kd::test::DialogScript;
using kd::test::W;

constexpr const char* kQuestion = "Вы действительно хотите прервать работу мастера?";

// A sheet with NamePage at index 0 and RememberPage after it. Both hold a reference to the
// context, so the tests declare the context before the wizard.
struct TwoPageWizard {
    explicit TwoPageWizard(TestWizardContext& context)
        : sheet("", options_texts::kSetupWizard.finish, options_texts::kSetupWizard.helpTopic, nullptr)
    {
        sheet.SetCancelQuestion(kQuestion);
        sheet.AddPage(std::make_unique<NamePage>(context));
        sheet.AddPage(std::make_unique<RememberPage>(context));
    }
    CKdPropertySheet sheet;
};

bool Shows(const wxWindow& sheet, const XrcControl<wxButton>& button)
{
    // IsShown tells the button's own flag, not whether it can be seen on the screen.
    return button.In(sheet).IsShown();
}

bool Enabled(const wxWindow& sheet, const XrcControl<wxButton>& button)
{
    return button.In(sheet).IsEnabled();
}

TEST(WizardSheetTest, NextBackAndFinishCarryTheChoicesThroughThePages)
{
    TestWizardContext context;
    TwoPageWizard wizard(context);
    CKdPropertySheet& sheet = wizard.sheet;
    EXPECT_EQ(CKdPropertySheet::kFinish.In(sheet).GetLabel().utf8_string(), "Запустить");
    EXPECT_TRUE(CKdPropertySheet::kHelp.In(sheet).IsEnabled());

    DialogScript script;
    script
        .Do("the first page asks for Next only",
            [&](wxWindow& shown) {
                EXPECT_EQ(sheet.GetActivePage()->GetPageId(), NamePage::kId);
                EXPECT_FALSE(Enabled(shown, CKdPropertySheet::kBack));
                EXPECT_TRUE(Shows(shown, CKdPropertySheet::kNext) && Enabled(shown, CKdPropertySheet::kNext));
                EXPECT_FALSE(Shows(shown, CKdPropertySheet::kFinish));
                const wxString header = kBannerControl.In(*sheet.GetActivePage()).GetValue();
                // The title is indented by 4 spaces and the subtitle by 10, on lines of their own
                // after an empty one.
                EXPECT_EQ(header.utf8_string(), "\n    Знакомство\n          Как Вас зовут?");
            })
        .Screenshot("wizard-first-page")
        .Press("ID_12324")
        .ExpectMessage("Введите имя!", kIdOk)
        .Do("an empty name keeps the page",
            [&](wxWindow&) { EXPECT_EQ(sheet.GetActivePage()->GetPageId(), NamePage::kId); })
        .SetText("ID_90011", "Анна")
        .Press("ID_12324")
        .Do("the last page shows Finish in place of Next",
            [&](wxWindow& shown) {
                EXPECT_EQ(sheet.GetActivePage()->GetPageId(), RememberPage::kId);
                // OnKillActive copied the name when Next left the page; the context has it in
                // Windows-1251, hence W.
                EXPECT_EQ(context.name, W("Анна"));
                EXPECT_TRUE(Enabled(shown, CKdPropertySheet::kBack));
                EXPECT_FALSE(Shows(shown, CKdPropertySheet::kNext));
                EXPECT_TRUE(Shows(shown, CKdPropertySheet::kFinish));
            })
        .Screenshot("wizard-last-page")
        .Press("ID_12323")
        .Do("back on the first page the name is still there",
            [&](wxWindow& shown) {
                EXPECT_EQ(sheet.GetActivePage()->GetPageId(), NamePage::kId);
                EXPECT_EQ(NamePage::kId, sheet.GetPage(0).GetPageId());
                // Going back does not run OnInitDialog again, so this is the text the field itself
                // kept.
                EXPECT_EQ(XrcControl<wxTextCtrl>("ID_90011").In(shown).GetValue().utf8_string(), "Анна");
            })
        .Press("ID_12324")
        .SetCheck("ID_90021", true)
        .Press("ID_12325");
    EXPECT_EQ(script.Run(sheet), CKdPropertySheet::kFinished);
    EXPECT_TRUE(context.remember);
    // Each page initialises once; Next asks the page, then lets it go, then
    // shows the next one; Finish asks only the last page.
    const std::vector<std::string> calls {
        "init name",   "show name",      "next name",     "next name",     "leave name",
        "init remember", "show remember", "back remember", "leave remember", "show name",
        "next name",   "leave name",     "show remember", "finish remember",
    };
    // The first "next name" is the one refused for the empty name and has no "leave name" after
    // it; the second one, with the name set, leaves. Going back and forth repeats neither "init"
    // entry, and Finish adds no "leave remember".
    EXPECT_EQ(context.calls, calls);
}

TEST(WizardSheetTest, CancelEndsTheWizardOnlyWhenTheQuestionIsAnsweredYes)
{
    TestWizardContext context;
    TwoPageWizard wizard(context);
    DialogScript script;
    script.Press("wxID_CANCEL")
        .ExpectMessage(kQuestion, kIdNo)
        .Do("the wizard stays", [](wxWindow& shown) { EXPECT_TRUE(static_cast<wxDialog&>(shown).IsModal()); })
        .Press("wxID_CANCEL")
        .ExpectMessage(kQuestion, kIdYes);
    EXPECT_EQ(script.Run(wizard.sheet), wxID_CANCEL);
    // Both presses of Cancel asked; asserted because the next line reads element 0.
    ASSERT_EQ(script.GetMessages().size(), 2u);
    EXPECT_EQ(script.GetMessages()[0].style, 36u);
}

TEST(WizardSheetTest, APageGetsItsJobsMessagesAndFinishesTheWizardFromCode)
{
    // Declared before the sheet, so it still exists when the page's destructor joins the thread
    // that posts to it.
    WxJobBridge bridge;
    CKdPropertySheet sheet("", options_texts::kDuplicatesWizard.finish, "", nullptr);
    auto page = std::make_unique<JobPage>(bridge);
    // Taken before the move: the sheet then owns the page, and the reference holds as long as the
    // page lives there.
    JobPage& job = *page;
    sheet.AddPage(std::move(page));
    EXPECT_FALSE(CKdPropertySheet::kHelp.In(sheet).IsEnabled());

    // Nothing to do but wait: the page ends the wizard when its job ends.
    DialogScript script;
    EXPECT_EQ(script.Run(sheet), CKdPropertySheet::kFinished);
    EXPECT_TRUE(job.HasEnded());
    EXPECT_EQ(job.GetLines(), (std::vector<std::string> {W("первая строка"), W("вторая строка")}));
    // JobPage starts without buttons and turns Finish on when its job ends.
    EXPECT_TRUE(sheet.GetWizardButtons().IsFinishShown());
}

TEST(WizardSheetTest, HelpOpensTheWizardsTopic)
{
    std::vector<std::string> opened;
    InstallDialogHelp([&](const std::string& topic) { opened.push_back(topic); });
    TestWizardContext context;
    TwoPageWizard wizard(context);
    DialogScript script;
    script.Press("wxID_HELP")
        .Do("F1 as well",
            [](wxWindow& shown) {
                // The event is handed straight to the sheet, so the test does not depend on which
                // control has the focus.
                wxKeyEvent key(wxEVT_CHAR_HOOK);
                key.m_keyCode = WXK_F1;
                key.SetEventObject(&shown);
                shown.HandleWindowEvent(key);
            })
        .Press("wxID_CANCEL")
        .ExpectMessage(kQuestion, kIdYes);
    script.Run(wizard.sheet);
    // The installed function holds a reference to opened, a local, so it is replaced before the
    // test ends.
    InstallDialogHelp({});
    // One entry comes from the Help button, the other from F1.
    EXPECT_EQ(opened, (std::vector<std::string> {"quickstart_run.htm", "quickstart_run.htm"}));
}

} // namespace
