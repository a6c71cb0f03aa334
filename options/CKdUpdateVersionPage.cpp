#include "options/CKdUpdateVersionPage.h"

#include "core/FileHelpers.h"
#include "core/RegistrySettings.h"
#include "options/OptionsXrc.h"
#include "platform/text/Cp1251.h"

CKdUpdateVersionPage::CKdUpdateVersionPage(UpdateWizardContext& context, const UpdateWizardServices& services)
    : CKdWizardPage(kId, &LoadOptionsXrc,
                    {"Вышла новая версия Kadrum!", "Хотите ли Вы установить новую, более мощную версию Kadrum?", 32},
                    WizardButtons::kBack | WizardButtons::kFinish),
      context_(context), services_(services)
{
}

bool CKdUpdateVersionPage::OnSetActive()
{
    CKdWizardPage::OnSetActive();
    // Notes that cannot be read leave the pane empty.
    const std::optional<std::string> notes = ReadWholeFile(services_.cacheFolder / "versions.htm");
    Control(kNotes).SetPage(notes ? wxString::FromUTF8(kd::Cp1251ToUtf8(*notes)) : wxString());
    RegistrySettings::AppVersion.Write(services_.settings, context_.version);
    return true;
}
