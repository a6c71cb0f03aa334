/*
 * Takes the settings export dialog through one modal run: OK without a path shows a message and
 * keeps it open, OK with a path writes the file and ends it. Both presses sit in one call queued
 * before ShowModal, which runs in the dialog's loop.
 */
#include "shell/windows/CKdSettingsExportDialog.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "tests/shell/SettingsSet.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestText.h"
#include "tests/support/WxTestEnvironment.h"

namespace {

using kd::test::W;

// Sends the button's own click event to it, from where it climbs to the dialog as a command event.
// The id must exist in the dialog.
void Press(wxWindow& dialog, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog.FindWindow(id));
    dialog.FindWindow(id)->ProcessWindowEvent(click);
}

TEST(SettingsExportDialogTest, ExportsTheTickedPartsAndAsksForAPathFirst)
{
    kd::test::TempFolder folder("kadrum-export-dialog");
    const kd::SecretProtector protector(folder.Path() / "secret.key");
    kd::test::SettingsSet set(protector);
    set.Populate();
    const SettingsExport exporter(set.model);
    CKdSettingsExportDialog dialog(nullptr, exporter, set.app.GetDatabasesFolder(), {});
    const std::filesystem::path file = folder.Path() / "settings.xml";

    kd::test::RecordingMessageBox box;
    bool askedForPath = false;
    wxTheApp->CallAfter([&] {
        Press(dialog, wxID_OK);
        // Has to be noted between the two presses, as the second one ends the modal state.
        askedForPath = dialog.IsModal() && box.Boxes().size() == 1;
        // SetValue on a check box sends no event, so the dialog must read the box itself when OK
        // is pressed.
        static_cast<wxCheckBox*>(dialog.FindWindow(CKdSettingsExportDialog::kDatabasePart))->SetValue(false);
        static_cast<wxTextCtrl*>(dialog.FindWindow(CKdSettingsExportDialog::kFileEdit))
            ->SetValue(wxString::FromUTF8(file.string()));
        Press(dialog, wxID_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_TRUE(askedForPath);
    EXPECT_EQ(box.Boxes()[0].text, W("Необходимо указать полный путь к файлу!"));
    // The cleared database part is the false in the set; the other two parts stayed ticked.
    EXPECT_EQ(kd::test::ReadText(file), set.Export({false, true, true}));
}

} // namespace
