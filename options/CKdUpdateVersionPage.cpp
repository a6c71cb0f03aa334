/*
 * Shows the notes for context_.version in a browser pane, then stores that version in the
 * settings. The update page must have put the version into the context before this page is
 * entered.
 */
#include "options/CKdUpdateVersionPage.h"

#include "core/RegistrySettings.h"
#include "dialogs/VersionNotes.h"
#include "dialogs/WebViewPane.h"
#include "options/OptionsXrc.h"
#include "platform/text/Cp1251.h"

CKdUpdateVersionPage::CKdUpdateVersionPage(UpdateWizardContext& context, const UpdateWizardServices& services)
    : CKdWizardPage(kId, &LoadOptionsXrc,
                    {"Вышла новая версия Kadrum!", "Хотите ли Вы установить новую, более мощную версию Kadrum?", 32},
                    WizardButtons::kBack | WizardButtons::kFinish),
      context_(context), services_(services)
{
}

CKdUpdateVersionPage::~CKdUpdateVersionPage() = default;

// Has to run before OnSetActive and GetNotes, which both use the pane without a check.
void CKdUpdateVersionPage::OnInitDialog() { notes_ = std::make_unique<WebViewPane>(*this, kNotes); }

bool CKdUpdateVersionPage::OnSetActive()
{
    CKdWizardPage::OnSetActive();
    // Joining an empty name gives the folder its closing separator: "cache" becomes "cache/".
    VersionNotes::Show(*notes_, kd::Utf8ToCp1251((services_.cacheFolder / "").string()), services_.htmlFolders,
                       context_.version);
    RegistrySettings::AppVersion.Write(services_.settings, context_.version);
    return true;
}
