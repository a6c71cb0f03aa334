/*
 * Keeps a page's header and buttons and passes them to the banner and the sheet at each showing.
 * Changes made meanwhile are stored too, so a later visit starts with the latest ones.
 */
#include "options/CKdWizardPage.h"

#include "core/ShowMessageBox.h"
#include "dialogs/CKdBannerCtrl.h"
#include "platform/text/Cp1251.h"

CKdWizardPage::CKdWizardPage(int pageId, XrcResources::LoadFunction set, Header header, unsigned buttons)
    : CKdPropertyPage(pageId, set), header_(header), buttons_(buttons)
{
}

BannerText CKdWizardPage::GetHeader() const
{
    return BannerText(header_);
}

bool CKdWizardPage::OnSetActive()
{
    Control(kBannerControl).ShowBanner(GetHeader());
    GetSheet().SetWizardButtons(buttons_);
    return true;
}

bool CKdWizardPage::OnQueryCancel()
{
    const std::string& question = GetSheet().GetCancelQuestion();
    // A sheet with an empty question is cancelled without asking.
    return question.empty() || Ask(question.c_str());
}

bool CKdWizardPage::Ask(const char* question)
{
    // Questions come in UTF-8, but the message box is given CP1251.
    return ShowMessageBox(kd::Utf8ToCp1251(question), kMbYesNo | kMbIconQuestion) == kIdYes;
}

void CKdWizardPage::ShowHeader(Header header)
{
    header_ = header;
    Control(kBannerControl).ShowBanner(GetHeader());
}

void CKdWizardPage::SetWizardButtons(unsigned buttons)
{
    buttons_ = buttons;
    GetSheet().SetWizardButtons(buttons_);
}
