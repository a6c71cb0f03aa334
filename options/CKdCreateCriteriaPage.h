#pragma once
// The base of the new-database wizard's pages of criteria check boxes (the
// hits, epochs and cultures pages): showing the page checks the boxes of the
// bits set in the database's criteria word, leaving it stores the boxes into
// their bits; "Выделить все" and "Снять отметки", where the page has them,
// check and clear every box.

#include <vector>

#include <wx/button.h>

#include "options/CKdCreateWizardPage.h"
#include "options/logic/CriteriaCheckBoxes.h"

class CKdCreateCriteriaPage : public CKdCreateWizardPage {
public:
    static inline const XrcControl<wxButton> kSelectAll {"ID_1291"};
    static inline const XrcControl<wxButton> kClearAll {"ID_1292"};

    void OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

protected:
    CKdCreateCriteriaPage(int pageId, const std::vector<CriteriaCheckBox>& boxes, bool selectButtons,
                          CreateWizardContext& context, const NewDatabaseWizardServices& services);

    void ShowBits();
    void StoreBits();

private:
    void CheckAll(bool on);

    const std::vector<CriteriaCheckBox>& boxes_;
    bool selectButtons_;
};
