/*
 * Runs the two search dialogs from scripted input over an in-memory settings store. Each test
 * seeds or leaves empty the store, builds a dialog on it, queues the steps in a DialogScript and
 * hands the dialog to Run, whose result is the id of the closing button. After that the test reads
 * the search back from the dialog or the pattern history from the store, so the store has to
 * outlive the dialog.
 */
#include <gtest/gtest.h>

#include "core/ShowMessageBox.h"
#include "dialogs/CKdCatalogueFindDialog.h"
#include "dialogs/CKdTopicFindDialog.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/logic/PatternHistory.h"
#include "platform/settings/MemorySettingsStore.h"
#include "tests/support/TestText.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/window/DialogScript.h"

namespace {

using kd::test::DialogScript;
using kd::test::W;

constexpr const char* kTopic = PatternHistory::kTopicSection;

TEST(SearchDialogsTest, TheProgrammeSearchWantsAScopeAndAPatternAndRemembersThePattern)
{
    kd::MemorySettingsStore settings;
    // One remembered pattern, kept under Pattern00. It is the single entry the pattern box must
    // list at opening, and it makes Pattern01 the slot for the next new pattern.
    settings.SetNumber(kTopic, "NumPatterns", 1);
    settings.SetNumber(kTopic, "LastPattern", 0);
    settings.SetString(kTopic, "Pattern00", W("Футбол"));
    ProgrammeSearch search;
    search.pattern = W("Хоккей");
    search.backwards = true;
    search.filter = 1;
    CKdTopicFindDialog dialog(settings, search, {W("Все передачи"), W("Фильмы")}, nullptr);
    EXPECT_EQ(CKdTopicFindDialog::kPattern.In(dialog).GetCount(), 1u);
    // The filter goes in as 1 and selects the second label, so filter values are zero-based
    // positions in the scope list.
    EXPECT_EQ(CKdTopicFindDialog::kScope.In(dialog).GetSelection(), 1);
    EXPECT_TRUE(CKdTopicFindDialog::kBackwards.In(dialog).GetValue());

    DialogScript script;
    // The first OK meets an emptied pattern: the message appears and the dialog stays open, since
    // the later steps still work on it. The second OK closes it.
    script.Screenshot("topic-find")
        .Do("no pattern", [](wxWindow& shown) { CKdTopicFindDialog::kPattern.In(shown).ChangeValue(""); })
        .Press("wxID_OK")
        .ExpectMessage(dialog_texts::kNoPattern, kIdOk)
        .Do("a pattern", [](wxWindow& shown) { CKdTopicFindDialog::kPattern.In(shown).ChangeValue(wxString::FromUTF8("Теннис")); })
        .SetCheck("ID_1098", true)
        .SetCheck("ID_1100", false)
        .Choose("ID_1042", 0)
        .Press("wxID_OK");
    EXPECT_EQ(script.Run(dialog), wxID_OK);
    const ProgrammeSearch& found = dialog.GetSearch();
    // Backwards and filter now differ from the values passed in (true and 1), which proves that
    // they were read from the controls.
    EXPECT_EQ(found.pattern, W("Теннис"));
    EXPECT_TRUE(found.wholeWord);
    EXPECT_FALSE(found.backwards);
    EXPECT_EQ(found.filter, 0);
    EXPECT_EQ(settings.GetString(kTopic, "Pattern01", ""), W("Теннис"));
}

TEST(SearchDialogsTest, TheProgrammeSearchRefusesWithoutAScope)
{
    kd::MemorySettingsStore settings;
    // No scope labels and no pattern are given, yet the expected message is the one about the
    // scope, so that check comes first.
    CKdTopicFindDialog dialog(settings, {}, {}, nullptr);
    DialogScript script;
    script.Press("wxID_OK").ExpectMessage(dialog_texts::kNoScope, kIdOk).Press("wxID_CANCEL");
    EXPECT_EQ(script.Run(dialog), wxID_CANCEL);
    // A refused and then cancelled search must leave no trace in the history.
    EXPECT_FALSE(settings.HasValue(kTopic, "NumPatterns"));
}

TEST(SearchDialogsTest, TheEncyclopediaSearchOffersFilmsInTheProgrammeViewAndGivesTheChosenViewMode)
{
    kd::MemorySettingsStore settings;
    CKdCatalogueFindDialog dialog(settings, 0, nullptr);
    const wxChoice& scope = CKdCatalogueFindDialog::kScope.In(dialog);
    EXPECT_EQ(scope.GetSelection(), 0);
    EXPECT_EQ(scope.GetString(0).utf8_string(), dialog_texts::kFilmsScope);
    DialogScript script;
    script.Screenshot("catalogue-find")
        .Do("a pattern", [](wxWindow& shown) { CKdCatalogueFindDialog::kPattern.In(shown).ChangeValue(wxString::FromUTF8("Тарковский")); })
        .Choose("ID_1107", 1)
        .Press("wxID_OK");
    EXPECT_EQ(script.Run(dialog), wxID_OK);
    // The position chosen in the scope list comes back as the kind.
    EXPECT_EQ(dialog.GetSearch().kind, 1);
    EXPECT_EQ(dialog.GetSearch().pattern, W("Тарковский"));
    // With nothing remembered before, the first pattern goes to Pattern00.
    EXPECT_EQ(settings.GetString(PatternHistory::kCatalogueSection, "Pattern00", ""), W("Тарковский"));
}

} // namespace
