#pragma once
// The base of the options pages. Once the page has been initialised, a click
// on a check box or radio button, a text change in an edit and a new choice
// in a combo box that reach the page mark it changed, which enables the
// sheet's Apply. A check of OnApply that fails refuses with Refuse. Check
// boxes and numbers bound to settings are shown and written through the
// tables of Flag and Number.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <wx/checkbox.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "options/CKdPropertyPage.h"
#include "options/logic/EditedNumber.h"
#include "platform/settings/SettingsStore.h"
#include "ui/XrcLayout.h"

class CKdOptionsPage : public CKdPropertyPage {
public:
    // A check box that shows a flag of the settings.
    struct Flag {
        XrcControl<wxCheckBox> box;
        NumberSetting setting;
    };
    // An edit with its spin button that shows a number of the settings.
    struct Number {
        XrcControl<wxTextCtrl> edit;
        XrcControl<wxSpinButton> spin;
        const EditedNumber& number;
    };

protected:
    CKdOptionsPage(int pageId, XrcResources::LoadFunction set, std::string caption);

    // Shows the message (UTF-8, exclamation icon), brings the page forward
    // with the focus on the control and returns false for OnApply to return:
    // nothing of the page is written.
    bool Refuse(std::string_view message, wxWindow& control);

    void ShowFlags(std::span<const Flag> flags, const kd::SettingsStore& store);
    void WriteFlags(std::span<const Flag> flags, kd::SettingsStore& store) const;

    // Puts the number into the edit.
    static void ShowNumber(wxTextCtrl& edit, std::int32_t value);
    // The number typed into the edit when the setting can keep it. Otherwise
    // an edit the user can reach refuses with the number's message (nothing
    // is returned), and a disabled one keeps the number it had.
    std::optional<std::int32_t> TakeNumber(wxTextCtrl& edit, const EditedNumber& number, std::int32_t kept);

    // Shows each number as the program reads it and lets its spin button
    // step it.
    void ShowNumbers(std::span<const Number> numbers, const kd::SettingsStore& store);
    // Takes every typed number and writes them all; at the first that
    // refuses nothing is written and false comes back.
    bool WriteNumbers(std::span<const Number> numbers, kd::SettingsStore& store);

    // The lookups of the numbers' and flags' controls.
    static void AddLookups(XrcLayout& layout, std::span<const Number> numbers, std::span<const Flag> flags);

    // For a page that never marks itself changed: the sheet still applies it
    // once it has been shown.
    void LeaveUnmarked() { marksChanges_ = false; }

private:
    bool TryBefore(wxEvent& event) override;

    bool marksChanges_ = true;
};
