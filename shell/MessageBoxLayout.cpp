/*
 * Decodes a message-box style into the dialog, icon and buttons to show, and translates the
 * dialog's end code back into a standard button identifier. The constructor settles everything
 * that is shown; Result() then needs just the stored type. The button table in the constructor and
 * the switch in Result() must agree for each type.
 */
#include "shell/MessageBoxLayout.h"

#include "core/ShowMessageBox.h"
#include "platform/text/Cp1251.h"

namespace {

// Captions in Windows-1251.
const std::string kContinue = kd::Utf8ToCp1251("Продолжить");
const std::string kOk = kd::Utf8ToCp1251("Ок");
const std::string kCancel = kd::Utf8ToCp1251("Отмена");
const std::string kYes = kd::Utf8ToCp1251("Да");
const std::string kNo = kd::Utf8ToCp1251("Нет");
const std::string kAbandon = kd::Utf8ToCp1251("Отменить");
const std::string kRetry = kd::Utf8ToCp1251("Повторить");
const std::string kApply = kd::Utf8ToCp1251("Применить");

// Control ids of the message dialog's buttons.
constexpr int kFirst = 1;
// Equal to kEndClosed, so closing a two-button dialog counts as pressing its second button.
constexpr int kSecond = 2;

MessageBoxLayout::Icon IconOfCode(unsigned code)
{
    switch (code) {
    case 1: return MessageBoxLayout::Icon::Stop;
    case 2: return MessageBoxLayout::Icon::Question;
    case 3: return MessageBoxLayout::Icon::Exclamation;
    case 4: return MessageBoxLayout::Icon::Information;
    // Code 0 and codes above 4 show no icon.
    default: return MessageBoxLayout::Icon::None;
    }
}

} // namespace

// The initialisers depend on each other and run in the order of the member declarations: type_,
// dialog_, icon_. Style 0x24 gives type 4 and icon code 2, the question icon. The yes/no/cancel
// dialog ignores the icon code.
MessageBoxLayout::MessageBoxLayout(unsigned style)
    : type_(style & 0xF), dialog_(type_ == kMbYesNoCancel ? Dialog::YesNoCancel : Dialog::Message),
      icon_(dialog_ == Dialog::YesNoCancel ? Icon::Question : IconOfCode((style >> 4) & 0xF))
{
    switch (type_) {
    case kMbOk:
        // The first button stays hidden; the only one shown is the default.
        buttons_ = {{kSecond, kContinue, true}};
        break;
    case kMbOkCancel: buttons_ = {{kFirst, kOk, true}, {kSecond, kCancel, false}}; break;
    case kMbYesNoCancel: buttons_ = {{kIdYes, kYes, true}, {kIdNo, kNo, false}, {kIdCancel, kAbandon, false}}; break;
    case kMbYesNo: buttons_ = {{kFirst, kYes, true}, {kSecond, kNo, false}}; break;
    case kMbRetryCancel: buttons_ = {{kFirst, kRetry, true}, {kSecond, kAbandon, false}}; break;
    // Types without a case of their own get these two buttons, and Result() answers them with OK
    // or Cancel.
    default: buttons_ = {{kFirst, kApply, true}, {kSecond, kAbandon, false}}; break;
    }
}

int MessageBoxLayout::GetIconControl() const
{
    switch (icon_) {
    case Icon::Question: return kIconQuestion;
    case Icon::Stop: return kIconStop;
    case Icon::Information: return kIconInformation;
    case Icon::Exclamation: return kIconExclamation;
    case Icon::None: break;
    }
    return 0;
}

int MessageBoxLayout::Result(int endCode) const
{
    switch (type_) {
    // With a single button, closing the box is an answer of OK as well.
    case kMbOk: return kIdOk;
    // This dialog's buttons already carry the standard identifiers, so yes and no pass through;
    // anything else, the close box included, is Cancel.
    case kMbYesNoCancel: return endCode == kIdYes || endCode == kIdNo ? endCode : kIdCancel;
    case kMbYesNo: return endCode == kFirst ? kIdYes : kIdNo;
    case kMbRetryCancel: return endCode == kFirst ? kIdRetry : kIdCancel;
    default: return endCode == kFirst ? kIdOk : kIdCancel;
    }
}
