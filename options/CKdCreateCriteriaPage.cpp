/*
 * Moves a table of check boxes to and from the automatic selection flags of the database. Each
 * visit sets the boxes from the flags and leaving stores them back, so the database holds the
 * state between visits and no copy is kept here. Derived pages supply the table and say whether
 * the two select buttons are to be bound.
 */
#include "options/CKdCreateCriteriaPage.h"

#include <wx/checkbox.h>

#include "core/CKdBase.h"

// The table is kept by reference, so it has to outlive the page.
CKdCreateCriteriaPage::CKdCreateCriteriaPage(int pageId, const std::vector<CriteriaCheckBox>& boxes,
                                             bool selectButtons, CreateWizardContext& context,
                                             const NewDatabaseWizardServices& services)
    : CKdCreateWizardPage(pageId, kPreferencesHeader, context, services), boxes_(boxes), selectButtons_(selectButtons)
{
}

void CKdCreateCriteriaPage::OnInitDialog()
{
    if (!selectButtons_)
        return;
    Control(kSelectAll).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CheckAll(true); });
    Control(kClearAll).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CheckAll(false); });
}

void CKdCreateCriteriaPage::ShowBits()
{
    const std::vector<bool> states = CriteriaCheckBoxes::Show(boxes_, context_.base->GetAutoSelectFlags());
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        XrcControl<wxCheckBox>(boxes_[i].control).In(*this).SetValue(states[i]);
}

void CKdCreateCriteriaPage::StoreBits()
{
    std::vector<bool> states;
    for (const CriteriaCheckBox& box : boxes_)
        states.push_back(XrcControl<wxCheckBox>(box.control).In(*this).GetValue());
    // The present word goes in with the states because this page's boxes cover only part of its
    // bits; other pages keep theirs in the same word.
    context_.base->SetAutoSelectFlags(CriteriaCheckBoxes::Store(boxes_, states, context_.base->GetAutoSelectFlags()));
}

void CKdCreateCriteriaPage::CheckAll(bool on)
{
    for (const CriteriaCheckBox& box : boxes_)
        XrcControl<wxCheckBox>(box.control).In(*this).SetValue(on);
}

bool CKdCreateCriteriaPage::OnSetActive()
{
    CKdCreateWizardPage::OnSetActive();
    ShowBits();
    return true;
}

bool CKdCreateCriteriaPage::OnKillActive()
{
    StoreBits();
    return true;
}
