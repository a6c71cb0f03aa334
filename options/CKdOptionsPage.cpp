/*
 * Carries values between controls and the settings store for the pages built on it. The Show
 * functions fill the controls and the Write functions take them back; a typed number passes
 * through TakeNumber, which yields a value or ends in Refuse. Independently of that, TryBefore
 * watches the events reaching the page and marks it changed.
 */
#include "options/CKdOptionsPage.h"

#include <utility>
#include <vector>

#include "core/ShowMessageBox.h"
#include "options/SpinBuddy.h"
#include "platform/text/Cp1251.h"

CKdOptionsPage::CKdOptionsPage(int pageId, XrcResources::LoadFunction set, std::string caption)
    : CKdPropertyPage(pageId, set, std::move(caption))
{
}

bool CKdOptionsPage::Refuse(std::string_view message, wxWindow& control)
{
    // The message arrives in UTF-8 and is converted because the message box is given CP1251 text.
    ShowMessageBox(kd::Utf8ToCp1251(message), kMbIconExclamation);
    // The page has to be the visible one before its control can usefully take the focus.
    GetSheet().ShowPage(*this);
    control.SetFocus();
    return false;
}

void CKdOptionsPage::ShowFlags(std::span<const Flag> flags, const kd::SettingsStore& store)
{
    for (const Flag& flag : flags)
        Control(flag.box).SetValue(flag.setting.IsOn(store));
}

void CKdOptionsPage::WriteFlags(std::span<const Flag> flags, kd::SettingsStore& store) const
{
    for (const Flag& flag : flags)
        flag.setting.Write(store, Control(flag.box).GetValue() ? 1 : 0);
}

void CKdOptionsPage::ShowNumber(wxTextCtrl& edit, std::int32_t value) { edit.SetValue(wxString::Format("%d", value)); }

std::optional<std::int32_t> CKdOptionsPage::TakeNumber(wxTextCtrl& edit, const EditedNumber& number,
                                                       std::int32_t kept)
{
    // The text is tried first even in a disabled edit, so an acceptable number there still counts.
    // If the text is not accepted and kept is 7, a disabled edit yields 7, while an enabled one
    // shows the refusal and yields nothing.
    if (const std::optional<std::int32_t> value = number.Accept(edit.GetValue().utf8_string()))
        return value;
    if (!edit.IsEnabled())
        return kept;
    Refuse(number.refusal, edit);
    return std::nullopt;
}

void CKdOptionsPage::ShowNumbers(std::span<const Number> numbers, const kd::SettingsStore& store)
{
    for (const Number& number : numbers) {
        ShowNumber(Control(number.edit), number.number.setting.Read(store));
        SpinBuddy::Attach(Control(number.edit), Control(number.spin), number.number.spin);
    }
}

bool CKdOptionsPage::WriteNumbers(std::span<const Number> numbers, kd::SettingsStore& store)
{
    std::vector<std::int32_t> values;
    for (const Number& number : numbers) {
        // The fallback is read from the store at this moment, so a disabled edit with unusable
        // text writes back the number already stored.
        const std::optional<std::int32_t> value =
            TakeNumber(Control(number.edit), number.number, number.number.setting.Read(store));
        if (!value)
            return false;
        values.push_back(*value);
    }
    // Writing waits for this second pass: if the third of three numbers is refused, the first two
    // have been accepted but not stored. One value was pushed per number, so the indices agree.
    for (std::size_t index = 0; index < numbers.size(); ++index)
        numbers[index].number.setting.Write(store, values[index]);
    return true;
}

void CKdOptionsPage::AddLookups(XrcLayout& layout, std::span<const Number> numbers, std::span<const Flag> flags)
{
    for (const Number& number : numbers) {
        layout.controls.push_back(number.edit);
        layout.controls.push_back(number.spin);
    }
    for (const Flag& flag : flags)
        layout.controls.push_back(flag.box);
}

bool CKdOptionsPage::TryBefore(wxEvent& event)
{
    // The values set while the page initialises are no change of the user's.
    const wxEventType type = event.GetEventType();
    // Setting text with SetValue sends wxEVT_TEXT too, so doing that after initialisation also
    // marks the page; ChangeValue does not.
    if (marksChanges_ && IsInitialised()
        && (type == wxEVT_CHECKBOX || type == wxEVT_RADIOBUTTON || type == wxEVT_TEXT || type == wxEVT_COMBOBOX
            || type == wxEVT_CHOICE))
        SetModified();
    // The event is only observed here and goes on to its normal handling.
    return CKdPropertyPage::TryBefore(event);
}
