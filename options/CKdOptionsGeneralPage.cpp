/*
 * Passes one table of flags to the base class for showing and writing, then acts on one of those
 * flags after the write.
 */
#include "options/CKdOptionsGeneralPage.h"

#include "core/RegistrySettings.h"

namespace rs = RegistrySettings;

namespace {

const CKdOptionsPage::Flag kFlags[] = {
    {XrcControl<wxCheckBox>("ID_1058"), rs::AutoStartApp},    {XrcControl<wxCheckBox>("ID_1505"), rs::ShowStartup},
    {XrcControl<wxCheckBox>("ID_1506"), rs::MaximizeOnStart}, {XrcControl<wxCheckBox>("ID_1507"), rs::HideOnStart},
    {XrcControl<wxCheckBox>("ID_1059"), rs::AutoStartThreads}, {XrcControl<wxCheckBox>("ID_1062"), rs::HideOnExit},
};

} // namespace

CKdOptionsGeneralPage::CKdOptionsGeneralPage(OptionsServices& services)
    : CKdOptionsStorePage(kId, "Общие", services, {}, kFlags)
{
}

bool CKdOptionsGeneralPage::OnApply()
{
    CKdOptionsStorePage::OnApply();
    // The flag is read back from the settings and not from the check box, so the base OnApply has
    // to come first. The autostart entry then follows what the settings hold.
    if (rs::AutoStartApp.IsOn(services_.settings))
        services_.autostart.Write(services_.program);
    else
        services_.autostart.Remove();
    return true;
}

XrcLayout CKdOptionsGeneralPage::LayoutLookups() { return Layout("dlg_107", {}, kFlags); }
