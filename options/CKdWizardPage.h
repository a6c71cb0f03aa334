#pragma once
// The base of the wizard pages. Each page's layout begins with the header
// banner (control 1143); showing the page puts the page's title and question
// into it with the title in bold and gives the sheet the page's buttons. A
// page that fills more on showing overrides OnSetActive and calls this one
// first. Cancelling asks the wizard's question; only Yes cancels.

#include "dialogs/logic/BannerText.h"
#include "options/CKdPropertyPage.h"
#include "options/logic/WizardButtons.h"

class CKdWizardPage : public CKdPropertyPage {
public:
    using Header = BannerHeader;

    bool OnSetActive() override;
    bool OnQueryCancel() override;

    BannerText GetHeader() const;
    unsigned GetButtons() const { return buttons_; }

protected:
    // The page's resource number and layout set, its header and its button
    // set (WizardButtons).
    CKdWizardPage(int pageId, XrcResources::LoadFunction set, Header header, unsigned buttons);

    // A new button set while the page shows.
    void SetWizardButtons(unsigned buttons);
    // Another header, shown at once, as when the page's work has ended.
    void ShowHeader(Header header);
    void PressButton(PageSheet::Button button) { GetSheet().PressButton(button); }
    // A Yes/No question of the page (UTF-8); true on Yes.
    static bool Ask(const char* question);

private:
    Header header_;
    unsigned buttons_;
};
