#pragma once
// Page 254 of the new-database wizard: the four ready-made preferences, or
// the way to the detailed pages. Leaving it while the presets own the
// preferences makes the criteria word and the festivals from the presets
// (AutoSelectPresets); Next in the brief form goes to the last page.

#include <array>

#include <wx/button.h>
#include <wx/checkbox.h>

#include "options/CKdCreateWizardPage.h"

class CKdCreateBriefPage : public CKdCreateWizardPage {
public:
    static constexpr int kId = 254;
    // American, European and Asian, Soviet, classics.
    static inline const std::array<XrcControl<wxCheckBox>, 4> kPresets {
        XrcControl<wxCheckBox>("ID_1314"), XrcControl<wxCheckBox>("ID_1316"), XrcControl<wxCheckBox>("ID_1317"),
        XrcControl<wxCheckBox>("ID_1320")};
    static inline const XrcControl<wxButton> kDetailed {"ID_1315"};

    CKdCreateBriefPage(CreateWizardContext& context, const NewDatabaseWizardServices& services);

    void OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
};
