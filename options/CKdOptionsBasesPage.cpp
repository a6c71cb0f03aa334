/*
 * Edits values that live in three places: the settings store, the open database object and the
 * kernel object. OnInitDialog copies them into the controls and remembers the two numbers,
 * UpdateControls derives what is enabled from the check boxes and from the presence of a database
 * and a kernel, and OnApply takes both numbers before it writes to any of the three. The
 * remembered numbers are the fallback for disabled edits, so they are filled at initialisation and
 * refreshed after a successful apply.
 */
#include "options/CKdOptionsBasesPage.h"

#include <wx/button.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "options/OptionsTexts.h"
#include "options/SpinBuddy.h"
#include "options/logic/OptionsSettings.h"
#include "ui/WxText.h"

namespace rs = RegistrySettings;
namespace os = OptionsSettings;

namespace {

const XrcControl<wxCheckBox> kCleanUp {"ID_1057"};
const XrcControl<wxTextCtrl> kAge {"ID_1097"};
const XrcControl<wxSpinButton> kAgeSpin {"ID_1096"};
const XrcControl<wxCheckBox> kAutoSave {"ID_1060"};
const XrcControl<wxTextCtrl> kDuration {"ID_1098"};
const XrcControl<wxSpinButton> kDurationSpin {"ID_1250"};
const XrcControl<wxCheckBox> kUseCommon {"ID_1061"};
const XrcControl<wxStaticText> kCommonLabel {"ID_1141"};
const XrcControl<wxTextCtrl> kCommonPath {"ID_1139"};
const XrcControl<wxButton> kBrowse {"ID_1140"};

// kAutoSave is named separately above as well, because UpdateControls reads it to enable the
// duration.
const CKdOptionsPage::Flag kFlags[] = {
    {kAutoSave, rs::AutoSave},
    {XrcControl<wxCheckBox>("ID_1059"), rs::AutoSaveOnExit},
};

} // namespace

CKdOptionsBasesPage::CKdOptionsBasesPage(OptionsServices& services)
    : CKdOptionsStorePage(kId, "Общие::Базы", services, {}, kFlags),
      commonPath_(services.databasesFolder)
{
}

void CKdOptionsBasesPage::OnInitDialog()
{
    const CKdBase* base = services_.base;
    Control(kCleanUp).SetValue(base != nullptr ? base->GetAutoCleanArchive() : false);
    // Without a database the setting's default is shown and remembered, so the disabled edit still
    // has a number to fall back on.
    archiveSize_ = base != nullptr ? base->GetArchiveSize() : os::kArchiveSize.setting.defaultValue;
    ShowNumber(Control(kAge), archiveSize_);
    CKdOptionsStorePage::OnInitDialog();
    autoSaveDuration_ = os::kAutoSaveDuration.setting.Read(services_.settings);
    ShowNumber(Control(kDuration), autoSaveDuration_);
    const CKdKernel* kernel = services_.kernel;
    Control(kUseCommon).SetValue(kernel != nullptr && kernel->GetCommonDbEnable() != 0);
    Control(kCommonPath).SetValue(ToWx(commonPath_.Shown(kernel != nullptr ? kernel->GetCommonDbFileName() : "")));
    SpinBuddy::Attach(Control(kAge), Control(kAgeSpin), os::kArchiveSize.spin);
    SpinBuddy::Attach(Control(kDuration), Control(kDurationSpin), os::kAutoSaveDuration.spin);
    for (const auto& box : {kCleanUp, kAutoSave, kUseCommon})
        Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
            // The event is skipped so that other handlers of the same click still run.
            UpdateControls();
            event.Skip();
        }, box.GetId());
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseCommonDatabase(); }, kBrowse.GetId());
    UpdateControls();
}

void CKdOptionsBasesPage::UpdateControls()
{
    const bool hasBase = services_.base != nullptr;
    const bool hasKernel = services_.kernel != nullptr;
    Control(kCleanUp).Enable(hasBase);
    // Without a database this is false whatever the box shows, which disables the age edit.
    // TakeNumber then returns archiveSize_ if the text is not accepted, instead of refusing over a
    // field the user cannot reach.
    const bool cleanUp = hasBase && Control(kCleanUp).GetValue();
    Control(kAge).Enable(cleanUp);
    Control(kAgeSpin).Enable(cleanUp);
    const bool autoSave = Control(kAutoSave).GetValue();
    Control(kDuration).Enable(autoSave);
    Control(kDurationSpin).Enable(autoSave);
    Control(kUseCommon).Enable(hasKernel);
    const bool common = hasKernel && Control(kUseCommon).GetValue();
    Control(kCommonPath).Enable(common);
    Control(kBrowse).Enable(common);
    Control(kCommonLabel).Enable(common);
}

void CKdOptionsBasesPage::ChooseCommonDatabase()
{
    const FileChoice choice {FromWx(Control(kCommonPath).GetValue()), "kdm", options_texts::kDatabaseFilter, false};
    // ChangeValue sends no wxEVT_TEXT, so TryBefore does not notice the new path; the SetModified
    // below marks the page.
    if (const std::optional<std::string> chosen = services_.ChooseFile(*this, choice))
        Control(kCommonPath).ChangeValue(ToWx(*chosen));
    SetModified();
}

bool CKdOptionsBasesPage::OnApply()
{
    // Both numbers are taken before the first write, so a refused duration leaves the age, the
    // flags and the kernel as they were.
    const std::optional<std::int32_t> age = TakeNumber(Control(kAge), os::kArchiveSize, archiveSize_);
    if (!age)
        return false;
    const std::optional<std::int32_t> duration =
        TakeNumber(Control(kDuration), os::kAutoSaveDuration, autoSaveDuration_);
    if (!duration)
        return false;
    CKdOptionsStorePage::OnApply();
    rs::AutoSaveDuration.Write(services_.settings, *duration);
    if (CKdKernel* kernel = services_.kernel) {
        kernel->SetCommonDbEnable(Control(kUseCommon).GetValue() ? 1 : 0);
        // The text goes back through commonPath_, the same object that produced the shown form,
        // together with the name the kernel holds now.
        kernel->SetCommonDbFileName(
            commonPath_.Applied(kernel->GetCommonDbFileName(), FromWx(Control(kCommonPath).GetValue())));
    }
    if (CKdBase* base = services_.base) {
        const bool cleanUp = Control(kCleanUp).GetValue();
        // The narrowed value serves both the comparison and the store, so the two cannot disagree.
        // The cast keeps the number only while it lies within 0 to 65535.
        const auto weeks = static_cast<std::uint16_t>(*age);
        // The comparison has to precede the setters, which overwrite the old values. With 4
        // stored, 4 typed and the box unchanged, the document is not marked modified.
        if (cleanUp != base->GetAutoCleanArchive() || weeks != base->GetArchiveSize()) {
            if (services_.markDocumentModified)
                services_.markDocumentModified();
        }
        base->SetAutoCleanArchive(cleanUp);
        base->SetArchiveSize(weeks);
    }
    archiveSize_ = *age;
    autoSaveDuration_ = *duration;
    return true;
}

XrcLayout CKdOptionsBasesPage::LayoutLookups()
{
    // kAutoSave is left out of the explicit list because kFlags already carries it.
    return Layout("dlg_296", {}, kFlags,
                  {kCleanUp, kAge, kAgeSpin, kDuration, kDurationSpin, kUseCommon, kCommonLabel, kCommonPath, kBrowse});
}
