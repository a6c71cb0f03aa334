#pragma once
// Page 244 of the new-database wizard: the festivals whose winners are
// chosen, by title and place, and the two festival options of the criteria
// word. The list is filled on the first visit; every visit checks the
// festivals chosen, and leaving takes the checked ones in list order.

#include <cstdint>
#include <vector>

#include <wx/checkbox.h>
#include <wx/checklst.h>

#include "options/CKdCreateCriteriaPage.h"

class CKdCreateFestivalsPage : public CKdCreateCriteriaPage {
public:
    static constexpr int kId = 244;
    static inline const XrcControl<wxCheckListBox> kFestivals {"ID_1293"};

    CKdCreateFestivalsPage(CreateWizardContext& context, const NewDatabaseWizardServices& services);

    void OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    void CheckAll(bool on);

    // The festival id of each list item.
    std::vector<std::uint16_t> ids_;
};
