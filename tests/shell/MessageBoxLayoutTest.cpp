/*
 * Checks how a message box style becomes a dialog, and how the way that dialog ends becomes the
 * answer the caller gets. The low digit of the style picks the buttons and the next one the icon,
 * so 36 is 32 for the question icon plus 4 for Yes and No. Buttons carry end codes of their own,
 * which Result translates into the usual ids. The last test goes the whole way from a text's
 * number in the string table to the recorded box.
 */
#include "shell/MessageBoxLayout.h"

#include <gtest/gtest.h>

#include "core/ShowMessageBox.h"
#include "shell/ShowMessageBoxId.h"
#include "shell/StringTable.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::W;
using Button = MessageBoxLayout::Button;
using Dialog = MessageBoxLayout::Dialog;

// The end code of a dialog closed without pressing a button.
constexpr int kClosed = MessageBoxLayout::kEndClosed;

TEST(MessageBoxLayoutTest, ButtonsCaptionsAndDialogPerButtonType)
{
    struct Case {
        unsigned style;
        Dialog dialog;
        std::vector<Button> buttons;
    };
    // Each button is its end code, caption and whether it is the default. The codes are not the
    // answers: Yes is 6 in the three-button dialog but 1 under style 36.
    const Case cases[] = {
        {0, Dialog::Message, {{2, W("Продолжить"), true}}},
        {1, Dialog::Message, {{1, W("Ок"), true}, {2, W("Отмена"), false}}},
        {3, Dialog::YesNoCancel, {{6, W("Да"), true}, {7, W("Нет"), false}, {2, W("Отменить"), false}}},
        {36, Dialog::Message, {{1, W("Да"), true}, {2, W("Нет"), false}}},
        {5, Dialog::Message, {{1, W("Повторить"), true}, {2, W("Отменить"), false}}},
        {2, Dialog::Message, {{1, W("Применить"), true}, {2, W("Отменить"), false}}},
        {6, Dialog::Message, {{1, W("Применить"), true}, {2, W("Отменить"), false}}},
    };
    for (const Case& c : cases) {
        const MessageBoxLayout layout(c.style);
        EXPECT_EQ(layout.GetDialog(), c.dialog) << "style " << c.style;
        EXPECT_EQ(layout.GetButtons(), c.buttons) << "style " << c.style;
    }
}

TEST(MessageBoxLayoutTest, ResultsOfEveryWayToEnd)
{
    struct Case {
        unsigned style;
        int endCode;
        int result;
    };
    // The same end code means different things by style: 1 is OK, Yes or Retry.
    const Case cases[] = {
        // One button: always OK, also when closed with Escape.
        {0, 2, kIdOk},
        {48, kClosed, kIdOk},
        {1, 1, kIdOk},
        {1, 2, kIdCancel},
        {1, kClosed, kIdCancel},
        {3, 6, kIdYes},
        {3, 7, kIdNo},
        {3, kClosed, kIdCancel},
        // Yes and No: the close box answers No.
        {36, 1, kIdYes},
        {36, kClosed, kIdNo},
        {4, 1, kIdYes},
        {5, 1, kIdRetry},
        {5, kClosed, kIdCancel},
        {2, 1, kIdOk},
        {2, kClosed, kIdCancel},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageBoxLayout(c.style).Result(c.endCode), c.result) << "style " << c.style << " end " << c.endCode;
}

TEST(MessageBoxLayoutTest, IconOfTheIconCode)
{
    struct Case {
        unsigned style;
        int control;
    };
    // Style 80 has 5 as its icon digit, which stands for no icon, so none is shown. 0x13 asks for
    // the stop icon but has button type 3, which wins.
    const Case cases[] = {
        {16, MessageBoxLayout::kIconStop},
        {32, MessageBoxLayout::kIconQuestion},
        {48, MessageBoxLayout::kIconExclamation},
        {64, MessageBoxLayout::kIconInformation},
        {0, 0},
        {4, 0},
        {80, 0},
        // The yes/no/cancel dialog shows its question icon whatever the code.
        {3, MessageBoxLayout::kIconQuestion},
        {0x13, MessageBoxLayout::kIconQuestion},
        {0x43, MessageBoxLayout::kIconQuestion},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageBoxLayout(c.style).GetIconControl(), c.control) << "style " << c.style;
}

TEST(ShowMessageBoxIdTest, ShowsTheTableTextAndAnswersWithTheBox)
{
    kd::test::RecordingMessageBox box;
    // The table is shared by the whole program, so the test empties it at the end to leave nothing
    // for others.
    StringTable::Program().Set(61446, W("Команда не выполнена."));
    // One answer for two boxes: the first returns it, the second falls back to OK.
    box.QueueAnswer(kIdYes);

    EXPECT_EQ(ShowMessageBoxId(61446, 36), kIdYes);
    // Number 1 is not in the table; the box is still shown, with an empty text.
    EXPECT_EQ(ShowMessageBoxId(1, 64), kIdOk);

    const std::vector<kd::test::RecordingMessageBox::Shown> expected {{W("Команда не выполнена."), 36}, {"", 64}};
    EXPECT_EQ(box.Boxes(), expected);
    StringTable::Program().Clear();
}

} // namespace
