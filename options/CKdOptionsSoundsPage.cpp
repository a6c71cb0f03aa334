/*
 * Drives five like rows of controls from one table, each row tied to one alert event. OnInitDialog
 * fills the rows and binds the buttons by their index in kRows, UpdateControls lets each row's
 * check box enable the rest of that row, and OnApply stores the rows in the order of kWriteOrder.
 * The controls themselves hold the edited state, so Choose and Test work on the text in the edit
 * and not on the stored path.
 */
#include "options/CKdOptionsSoundsPage.h"

#include <wx/button.h>

#include "core/RegistrySettings.h"
#include "options/OptionsTexts.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/text/Cp1251.h"
#include "ui/WxText.h"

namespace rs = RegistrySettings;

namespace {

struct SoundRow {
    XrcControl<wxCheckBox> enable;
    XrcControl<wxTextCtrl> path;
    XrcControl<wxButton> choose;
    XrcControl<wxButton> test;
    // A reference to the shared description of the event, which supplies the enable flag, the
    // sound setting and the default file name.
    const rs::AlertEvent& event;
};

// From top to bottom.
const SoundRow kRows[] = {
    {XrcControl<wxCheckBox>("ID_1063"), XrcControl<wxTextCtrl>("ID_1065"), XrcControl<wxButton>("ID_1110"),
     XrcControl<wxButton>("ID_1111"), rs::kProgramsAlert},
    {XrcControl<wxCheckBox>("ID_1064"), XrcControl<wxTextCtrl>("ID_1072"), XrcControl<wxButton>("ID_1118"),
     XrcControl<wxButton>("ID_1119"), rs::kAdvicesAlert},
    {XrcControl<wxCheckBox>("ID_1066"), XrcControl<wxTextCtrl>("ID_1067"), XrcControl<wxButton>("ID_1112"),
     XrcControl<wxButton>("ID_1113"), rs::kChannelsAlert},
    {XrcControl<wxCheckBox>("ID_1070"), XrcControl<wxTextCtrl>("ID_1071"), XrcControl<wxButton>("ID_1116"),
     XrcControl<wxButton>("ID_1117"), rs::kVersionsAlert},
    {XrcControl<wxCheckBox>("ID_1068"), XrcControl<wxTextCtrl>("ID_1069"), XrcControl<wxButton>("ID_1114"),
     XrcControl<wxButton>("ID_1115"), rs::kReminderAlert},
};

// The rows in the order Apply writes them: channels, recommendations,
// programmes, reminder, version.
constexpr std::size_t kWriteOrder[] = {2, 1, 0, 4, 3};

} // namespace

CKdOptionsSoundsPage::CKdOptionsSoundsPage(OptionsServices& services)
    : CKdOptionsStorePage(kId, "События::Звуки", services, {}, {})
{
}

void CKdOptionsSoundsPage::OnInitDialog()
{
    for (std::size_t index = 0; index < std::size(kRows); ++index) {
        const SoundRow& row = kRows[index];
        Control(row.enable).SetValue(row.event.enable.IsOn(services_.settings));
        // The two parts are joined without a separator, so soundsFolder has to end with one: "x\"
        // and "a.wav" give "x\a.wav".
        const std::string defaultFile = services_.soundsFolder + std::string(row.event.defaultSoundFile);
        // The default depends on a folder known only at run time, so it is built here and passed
        // to GetString for the case that no path is stored.
        Control(row.path).SetValue(
            ToWx(services_.settings.GetString(row.event.sound.section, row.event.sound.name, defaultFile)));
        Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateControls(); }, row.enable.GetId());
        Bind(wxEVT_BUTTON, [this, index](wxCommandEvent&) { Choose(index); }, row.choose.GetId());
        // The index is captured by value, since the loop variable is gone by the time the button
        // is clicked.
        Bind(wxEVT_BUTTON, [this, index](wxCommandEvent&) { Test(index); }, row.test.GetId());
    }
    UpdateControls();
}

void CKdOptionsSoundsPage::UpdateControls()
{
    for (const SoundRow& row : kRows) {
        // Each row depends only on its own box, so recomputing all of them after any click gives
        // the right state without knowing which box changed.
        const bool on = Control(row.enable).GetValue();
        Control(row.path).Enable(on);
        Control(row.choose).Enable(on);
        Control(row.test).Enable(on);
    }
}

void CKdOptionsSoundsPage::Choose(std::size_t index)
{
    const SoundRow& row = kRows[index];
    const FileChoice choice {FromWx(Control(row.path).GetValue()), "wav", options_texts::kSoundFilter, true};
    if (const std::optional<std::string> chosen = services_.ChooseFile(*this, choice))
        Control(row.path).ChangeValue(ToWx(*chosen));
    // Neither the button click nor ChangeValue produces an event that TryBefore counts as a
    // change, so the page is marked by hand.
    SetModified();
}

void CKdOptionsSoundsPage::Test(std::size_t index)
{
    const SoundRow& row = kRows[index];
    // The path comes from the edit, so a newly chosen sound can be heard before it is applied.
    std::string path = FromWx(Control(row.path).GetValue());
    // What the event would sound.
    if (path.empty())
        path = services_.soundsFolder + std::string(row.event.defaultSoundFile);
    // Paths are handled in CP1251 on this page, while the player is given UTF-8.
    services_.sounds.Play(kd::Cp1251ToUtf8(path));
}

bool CKdOptionsSoundsPage::OnApply()
{
    // kWriteOrder holds each index from 0 to 4 once, so every row is written exactly once,
    // starting with row 2. A row added to kRows needs its index there too, or its values would not
    // be stored.
    for (const std::size_t index : kWriteOrder) {
        const SoundRow& row = kRows[index];
        row.event.enable.Write(services_.settings, Control(row.enable).GetValue() ? 1 : 0);
        // An emptied edit is stored as an empty path; the default file name is not filled in here.
        row.event.sound.Write(services_.settings, FromWx(Control(row.path).GetValue()));
    }
    return true;
}

XrcLayout CKdOptionsSoundsPage::LayoutLookups()
{
    XrcLayout layout = Layout("dlg_297", {}, {}, {});
    // The rows are not Flag or Number tables, so their controls are appended to an otherwise empty
    // layout.
    for (const SoundRow& row : kRows)
        layout.controls.insert(layout.controls.end(), {row.enable, row.path, row.choose, row.test});
    return layout;
}
