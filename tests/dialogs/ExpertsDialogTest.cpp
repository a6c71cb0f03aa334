/*
 * Drives the sources dialog through scripted sessions and checks what ends up in the sources'
 * auto-load values and the stored ConnectionType. The fixture builds a kernel with its sources and
 * an in-memory settings store, and each test opens the dialog on them, queues steps in a
 * DialogScript and reads the model again once Run has returned. Expectations placed between the
 * dialog's construction and Run therefore see its opening state, and those after Run see only what
 * OK or Cancel left behind.
 */
#include "dialogs/CKdExpertsDialog.h"

#include <gtest/gtest.h>

#include "core/ShowMessageBox.h"
#include "dialogs/DialogTexts.h"
#include "platform/settings/MemorySettingsStore.h"
#include "tests/dialogs/DesignFolders.h"
#include "tests/dialogs/PaneLoading.h"
#include "tests/dialogs/DialogKernel.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/window/DialogScript.h"

namespace {

using kd::test::DesignFolders;
using kd::test::DialogKernel;
using kd::test::DialogScript;
using kd::test::TestSource;
using kd::test::U;
using kd::test::W;
using Category = SourceSelection::Category;

constexpr const char* kConnections = "Settings\\Connections";

// "Экран" is needed and loads both; "Дальний" is online but not needed;
// "Орвело" brings reviews; one recommendation server loads.
class ExpertsDialogTest : public ::testing::Test {
protected:
    ExpertsDialogTest()
        : screen(world.Source("EKRN", "Экран", KD_DATA_PROGRAMS | KD_DATA_ANNOUNCES | KD_DATA_ONLINE)),
          far(world.Source("DALN", "Дальний", KD_DATA_PROGRAMS | KD_DATA_ONLINE)),
          reviews(world.Source("ORVL", "Орвело", KD_DATA_REVIEWS | KD_DATA_ONLINE))
    {
        // Auto-load is a set of bits: 1 loads programmes and 3 loads programmes and announcements
        // together, while 4 below is the bit for reviews.
        screen.SetAutoLoad(3);
        far.SetAutoLoad(0);
        far.SetNeedsRun(0);
        reviews.SetAutoLoad(4);
        world.Adviser(1, "Кино недели", true);
        settings.SetNumber(kConnections, "ConnectionType", 2);
    }

    // Must stay ahead of the three references: members are initialised in declaration order, and
    // each reference is bound to a source that this object creates.
    DialogKernel world;
    TestSource& screen;
    TestSource& far;
    TestSource& reviews;
    kd::MemorySettingsStore settings;
};

TEST_F(ExpertsDialogTest, ChoosingANotNeededSourceAsksAndMakesTheModeTheUsersOwn)
{
    CKdExpertsDialog dialog(world.kernel, settings, DesignFolders(), nullptr);
    EXPECT_NE(U(dialog.GetDescriptionPane().GetDocument()).find("Список активных источников"), std::string::npos)
        << "the programmes' summary shows first";
    // The stored ConnectionType 2 opens the mode choice on selection 2, so the later move to 0 is
    // a visible change.
    EXPECT_EQ(CKdExpertsDialog::kMode.In(dialog).GetSelection(), 2);

    auto& owner = dialog;
    // A null title looks up the category's own row, which brings its summary into the description
    // pane instead of a single source.
    const auto select = [&owner](Category category, const char* title) {
        CKdExpertsDialog::kTree.In(owner).SelectItem(owner.FindItem(category, title == nullptr ? "" : W(title)));
    };
    DialogScript script;
    script.Do("choose Дальний", [&](wxWindow&) { select(Category::Programmes, "Дальний"); })
        .Do("its boxes", [&](wxWindow& shown) {
            // The source has programmes but no announcements, so only the first box can be used,
            // and it starts clear because the auto-load value is 0. The general box is hidden here
            // and returns for the reviews.
            EXPECT_TRUE(CKdExpertsDialog::kProgrammes.In(shown).IsEnabled());
            EXPECT_FALSE(CKdExpertsDialog::kProgrammes.In(shown).GetValue());
            EXPECT_FALSE(CKdExpertsDialog::kAnnouncements.In(shown).IsEnabled());
            EXPECT_FALSE(CKdExpertsDialog::kGeneral.In(shown).IsShown());
        })
        .SetCheck("ID_1055", true)
        .ExpectMessage(dialog_texts::kNotNeededProgrammes, kIdYes)
        .Do("the mode is the user's own", [&](wxWindow& shown) {
            // The script has not touched the mode control yet: answering Yes for the source that
            // is not needed moved it from 2 to 0 by itself.
            EXPECT_EQ(CKdExpertsDialog::kMode.In(shown).GetSelection(), 0);
        })
        .WaitUntil("the description shows", kd::test::AfterLoading([&] { return owner.GetDescriptionPane().IsShowingDocument(); }))
        .Screenshot("sources-programmes")
        .Do("choose Орвело", [&](wxWindow&) { select(Category::Reviews, "Орвело"); })
        .Do("its box", [&](wxWindow& shown) {
            // The general box takes its label from the category, and it is ticked because the
            // auto-load value is 4.
            EXPECT_EQ(CKdExpertsDialog::kGeneral.In(shown).GetLabel().utf8_string(), dialog_texts::kLoadReviews);
            EXPECT_TRUE(CKdExpertsDialog::kGeneral.In(shown).GetValue());
        })
        .SetCheck("ID_1054", false)
        .Choose("ID_1168", 3)
        .ExpectMessage(dialog_texts::kModeChange, kIdNo)
        .Do("the mode stays", [&](wxWindow& shown) { EXPECT_EQ(CKdExpertsDialog::kMode.In(shown).GetSelection(), 0); })
        .Do("the summary", [&](wxWindow&) { select(Category::Programmes, nullptr); })
        .Do("lists the chosen source", [&](wxWindow&) {
            // The text comes from the pane's document and not from the rendered page, so it can be
            // checked before the wait; only the screenshot needs the page painted.
            const std::string page = U(owner.GetDescriptionPane().GetDocument());
            EXPECT_NE(page.find("Дальний"), std::string::npos) << page;
        })
        .WaitUntil("the summary shows", kd::test::AfterLoading([&] { return owner.GetDescriptionPane().IsShowingDocument(); }))
        .Screenshot("sources-summary")
        .Press("wxID_OK");
    EXPECT_EQ(script.Run(dialog), wxID_OK);

    // The programmes bit is stored together with the flag for the accepted question, so a plain 1
    // would fail here.
    EXPECT_EQ(far.GetAutoLoad(), 1 | CKdExpert::kAutoLoadAccepted);
    EXPECT_EQ(screen.GetAutoLoad(), 3);
    // Clearing the reviews box takes the only bit away, 4 to 0.
    EXPECT_EQ(reviews.GetAutoLoad(), 0);
    // Selection numbers and stored numbers differ: selection 0, the user's own mode, is written as
    // 4.
    EXPECT_EQ(settings.GetNumber(kConnections, "ConnectionType", 0), 4);
}

TEST_F(ExpertsDialogTest, CancelChangesNoSource)
{
    CKdExpertsDialog dialog(world.kernel, settings, DesignFolders(), nullptr);
    DialogScript script;
    // Yes to the mode question changes only what the dialog holds. The Cancel that follows must
    // leave both the auto-load bits and the stored mode 2 alone.
    script.Choose("ID_1168", 1).ExpectMessage(dialog_texts::kModeChange, kIdYes).Press("wxID_CANCEL");
    EXPECT_EQ(script.Run(dialog), wxID_CANCEL);
    EXPECT_EQ(screen.GetAutoLoad(), 3);
    EXPECT_EQ(settings.GetNumber(kConnections, "ConnectionType", 0), 2);
}

} // namespace
