/*
 * Takes a page through its stages: construction only stores data, Attach creates the window and
 * its controls, and Activate asks whether the page may be shown. Activate therefore needs a prior
 * Attach. Changes travel the other way, from SetModified to the sheet.
 */
#include "options/CKdPropertyPage.h"

#include <stdexcept>
#include <string>
#include <utility>

#include <wx/xrc/xmlres.h>

#include "platform/jobs/JobBridge.h"

CKdPropertyPage::CKdPropertyPage(int pageId, XrcResources::LoadFunction set, std::string caption)
    : pageId_(pageId), set_(set), caption_(std::move(caption))
{
}

CKdPropertyPage::~CKdPropertyPage()
{
    // No message may reach a page that is half destroyed.
    jobTarget_.Reset();
}

void CKdPropertyPage::Attach(wxWindow& book, PageSheet& sheet)
{
    sheet_ = &sheet;
    XrcResources::Require(set_);
    const std::string resource = "dlg_" + std::to_string(pageId_);
    if (!wxXmlResource::Get()->LoadPanel(this, &book, resource))
        throw std::logic_error("no page layout " + resource);
}

bool CKdPropertyPage::Activate()
{
    if (!initialised_) {
        // The flag is set after the call, so IsInitialised is still false while the controls are
        // being filled. A page that then refuses to be shown is not filled again on the next try.
        OnInitDialog();
        initialised_ = true;
    }
    if (!OnSetActive())
        return false;
    shown_ = true;
    return true;
}

void CKdPropertyPage::HandleJobMessage(kd::JobMessage&) {}

PageSheet& CKdPropertyPage::GetSheet() const
{
    if (sheet_ == nullptr)
        throw std::logic_error("the page is on no sheet");
    return *sheet_;
}

void CKdPropertyPage::SetModified(bool modified)
{
    modified_ = modified;
    if (modified && sheet_ != nullptr)
        sheet_->OnPageModified();
}

void CKdPropertyPage::ReceiveJobMessages(kd::JobBridge& bridge) { jobTarget_ = bridge.Register(*this); }
