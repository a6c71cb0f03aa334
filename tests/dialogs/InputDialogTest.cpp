/*
 * Exercises the one-line input dialog used for searching a channel, editing a pattern and adding a
 * line. Each test builds the dialog with its texts and a starting value, lets a script type and
 * press a button, and reads GetValue after Run. The value changes only on OK, which refuses an
 * empty line and keeps the dialog open.
 */
#include "dialogs/CKdInputDialog.h"

#include <gtest/gtest.h>

#include "core/ShowMessageBox.h"
#include "dialogs/DialogTexts.h"
#include "tests/support/TestText.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/window/DialogScript.h"

namespace {

using kd::test::DialogScript;
using kd::test::W;

TEST(InputDialogTest, RefusesOnlyTheEmptyLine)
{
    const dialog_texts::InputTexts& texts = dialog_texts::kFindChannel;
    CKdInputDialog dialog(texts.caption, texts.prompt, texts.button, W("Первый"), nullptr);
    EXPECT_EQ(dialog.GetTitle().utf8_string(), texts.caption);
    EXPECT_EQ(CKdInputDialog::kPrompt.In(dialog).GetLabel().utf8_string(), texts.prompt);
    EXPECT_EQ(CKdInputDialog::kConfirm.In(dialog).GetLabel().utf8_string(), "Найти");
    // These texts come without help, so the dialog must have no such button at all.
    EXPECT_EQ(dialog.FindWindow(wxID_HELP), nullptr);

    DialogScript script;
    script.Screenshot("input-dialog")
        .SetText("ID_1026", "")
        .Press("wxID_OK")
        .ExpectMessage(dialog_texts::kEmptyLine, kIdOk)
        .Do("the dialog stays with the focus on the line",
            [](wxWindow& shown) {
                // After the refusal the dialog must still be running, with the focus back on the
                // line so that the user can type at once.
                EXPECT_TRUE(static_cast<wxDialog&>(shown).IsModal());
                EXPECT_EQ(wxWindow::FindFocus(), static_cast<wxWindow*>(&CKdInputDialog::kValue.In(shown)));
            })
        .SetText("ID_1026", "   ")
        .Press("wxID_OK");
    EXPECT_EQ(script.Run(dialog), wxID_OK);
    // Blanks count as content: they are neither refused nor trimmed.
    EXPECT_EQ(dialog.GetValue(), "   ");
    // Stops the test here if the count is wrong, since the next line indexes the first message.
    ASSERT_EQ(script.GetMessages().size(), 1u);
    EXPECT_EQ(script.GetMessages()[0].style, 48u);
}

TEST(InputDialogTest, CancelLeavesTheValueAsGiven)
{
    CKdInputDialog dialog(dialog_texts::kEditPattern.caption, dialog_texts::kEditPattern.prompt,
                          dialog_texts::kEditPattern.button, W("*Футбол*"), nullptr);
    EXPECT_EQ(CKdInputDialog::kValue.In(dialog).GetValue().utf8_string(), "*Футбол*");
    DialogScript script;
    script.SetText("ID_1026", "Хоккей").Press("wxID_CANCEL");
    EXPECT_EQ(script.Run(dialog), wxID_CANCEL);
    // The typed Хоккей stays in the control and does not reach the value.
    EXPECT_EQ(dialog.GetValue(), W("*Футбол*"));
}

TEST(InputDialogTest, ConfirmsTheLineInTheModelsEncoding)
{
    CKdInputDialog dialog(dialog_texts::kAddLine.caption, dialog_texts::kAddLine.prompt, dialog_texts::kAddLine.button,
                          "", nullptr);
    DialogScript script;
    script.SetText("ID_1026", "Ёжик в тумане").Press("wxID_OK");
    EXPECT_EQ(script.Run(dialog), wxID_OK);
    // The control holds Unicode, so the text must come back converted, the letter Ё included.
    EXPECT_EQ(dialog.GetValue(), W("Ёжик в тумане"));
}

} // namespace
