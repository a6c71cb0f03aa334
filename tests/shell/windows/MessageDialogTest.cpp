/*
 * Checks which dialog a message box style builds, what its buttons say, and what the close box and
 * Escape answer. A modal call holds the test until the dialog ends, so the step that ends it is
 * queued first and runs inside the dialog's own event loop. Queued after the modal call, it would
 * come too late.
 */
#include "shell/windows/MessageBoxDialogs.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/toplevel.h>

#include "core/ShowMessageBox.h"
#include "shell/windows/CKdMessageDialog.h"
#include "shell/windows/CKdMessageYesNoCancelDialog.h"
#include "tests/support/TestText.h"
#include "tests/support/WxTestEnvironment.h"
#include "ui/WxText.h"

namespace {

using kd::test::W;

// A button that is missing, hidden or not a button at all gives "-", so a test can demand its
// absence with the same comparison it uses for captions.
wxString Caption(const wxWindow& dialog, int id)
{
    const auto* button = dynamic_cast<const wxButton*>(dialog.FindWindow(id));
    return button != nullptr && button->IsShown() ? button->GetLabel() : wxString("-");
}

// Once the modal message dialog shows, closes it with its close box or
// presses Escape in it.
void EndTheDialogOnceShown(bool escape = false)
{
    // The lambda runs once events are processed, which may be before the dialog is modal; it then
    // queues itself again below.
    wxTheApp->CallAfter([escape] {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<MessageDialogBase*>(window);
            if (dialog == nullptr || !dialog->IsModal())
                continue;
            if (escape) {
                wxKeyEvent key(wxEVT_CHAR_HOOK);
                key.m_keyCode = WXK_ESCAPE;
                key.SetEventObject(dialog);
                dialog->ProcessWindowEvent(key);
            } else {
                dialog->Close();
            }
            // Leaves the window list right after ending one dialog and skips the new queuing, so
            // each call ends a single dialog.
            return;
        }
        EndTheDialogOnceShown(escape);
    });
}

void CloseTheDialogOnceShown() { EndTheDialogOnceShown(); }

TEST(MessageDialogTest, YesAndNoWithTheQuestionIconAndTheCloseBoxAnswersNo)
{
    const std::unique_ptr<MessageDialogBase> dialog = CreateMessageDialog(nullptr, W("Удалить фильтр?"), 36);
    ASSERT_NE(dynamic_cast<CKdMessageDialog*>(dialog.get()), nullptr);
    EXPECT_EQ(dialog->GetTitle(), "Kadrum");
    // The control ids depend on the dialog: here 1 is yes and 2 is no, while the dialog with three
    // buttons has yes at 6, no at 7 and cancel at 2.
    EXPECT_EQ(Caption(*dialog, 1), ToWx(W("Да")));
    EXPECT_EQ(Caption(*dialog, 2), ToWx(W("Нет")));
    EXPECT_EQ(Caption(*dialog, 6), "-");
    EXPECT_NE(dynamic_cast<wxStaticBitmap*>(dialog->FindWindow(MessageBoxLayout::kIconQuestion)), nullptr);
    EXPECT_EQ(dialog->FindWindow(MessageBoxLayout::kIconStop), nullptr);

    // From here ShowMessageBox opens the real dialogs. The empty handler at the end takes them out
    // again, so that later tests do not inherit them.
    InstallMessageBoxDialogs();
    CloseTheDialogOnceShown();
    EXPECT_EQ(ShowMessageBox(W("Удалить фильтр?"), 36), kIdNo);
    InstallMessageBoxHandler({});
}

TEST(MessageDialogTest, YesNoCancelHasItsOwnDialogAndTheCloseBoxCancels)
{
    const std::unique_ptr<MessageDialogBase> dialog = CreateMessageDialog(nullptr, W("Сохранить?"), 0x13);
    ASSERT_NE(dynamic_cast<CKdMessageYesNoCancelDialog*>(dialog.get()), nullptr);
    EXPECT_EQ(Caption(*dialog, 6), ToWx(W("Да")));
    EXPECT_EQ(Caption(*dialog, 7), ToWx(W("Нет")));
    EXPECT_EQ(Caption(*dialog, 2), ToWx(W("Отменить")));
    EXPECT_NE(dialog->FindWindow(MessageBoxLayout::kIconQuestion), nullptr);

    CloseTheDialogOnceShown();
    // ShowModal gives the raw end code of the close box; ShowMessageDialog below turns the same
    // closing into the answer for the caller, cancel.
    EXPECT_EQ(dialog->ShowModal(), MessageBoxLayout::kEndClosed);
    CloseTheDialogOnceShown();
    EXPECT_EQ(ShowMessageDialog(nullptr, W("Сохранить?"), 3), kIdCancel);
}

TEST(MessageDialogTest, EscapeAnswersAsTheCloseBox)
{
    struct Case {
        unsigned style;
        int answer;
    };
    // Styles 0 and 48 answer OK to Escape, style 5 answers cancel, and 36 answers no, the same as
    // its close box in the first test.
    const Case cases[] = {{0, kIdOk}, {48, kIdOk}, {5, kIdCancel}, {36, kIdNo}};
    for (const Case& c : cases) {
        EndTheDialogOnceShown(true);
        EXPECT_EQ(ShowMessageDialog(nullptr, W("Текст"), c.style), c.answer) << "style " << c.style;
    }
}

} // namespace
