/*
 * Turns the stored connection type into a radio button on showing and back into a type on leaving.
 * Both conversions lie in SetupWizardFlow and take radio_ and the stored type.
 */
#include "options/CKdSetupConnectionPage.h"

#include "options/OptionsXrc.h"
#include "options/RadioDescription.h"
#include "options/logic/SetupWizardContext.h"
#include "options/logic/SetupWizardFlow.h"

CKdSetupConnectionPage::CKdSetupConnectionPage(SetupWizardContext& context)
    : CKdWizardPage(kId, &LoadOptionsXrc,
                    {"Выберите режим поиска программ и анонсов.", "Какая у Вас скорость соединения с Интернетом?", 46},
                    SetupWizardFlow::Buttons(kId)),
      context_(context)
{
}

void CKdSetupConnectionPage::OnInitDialog()
{
    for (std::size_t i = 0; i < kRadios.size(); ++i)
        RadioDescription::Bind(Control(kRadios[i]), Control(kDescriptions[i]));
}

bool CKdSetupConnectionPage::OnSetActive()
{
    CKdWizardPage::OnSetActive();
    // The result indexes kRadios unchecked, so it has to be 0 to 2; radio_ is still -1 on the
    // first visit.
    radio_ = SetupWizardFlow::RadioShown(radio_, context_.connectionType);
    Control(kRadios[static_cast<std::size_t>(radio_)]).SetValue(true);
    return true;
}

bool CKdSetupConnectionPage::OnKillActive()
{
    // With no button checked, radio_ keeps its former value.
    for (std::size_t i = 0; i < kRadios.size(); ++i)
        if (Control(kRadios[i]).GetValue())
            radio_ = static_cast<int>(i);
    context_.connectionType = static_cast<std::uint16_t>(SetupWizardFlow::TypeLeft(radio_, context_.connectionType));
    return true;
}
