#pragma once
// Page 263 of the setup wizard: how many programme sources the downloads
// ask (minimal, standard, redundant), shown from the stored connection type
// and stored into the context when the page is left.

#include <array>

#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "options/CKdWizardPage.h"

struct SetupWizardContext;

class CKdSetupConnectionPage : public CKdWizardPage {
public:
    static constexpr int kId = 263;
    static inline const std::array<XrcControl<wxRadioButton>, 3> kRadios {
        XrcControl<wxRadioButton>("ID_1327"), XrcControl<wxRadioButton>("ID_1328"),
        XrcControl<wxRadioButton>("ID_1329")};
    // Their descriptions, which choose them as well.
    static inline const std::array<XrcControl<wxStaticText>, 3> kDescriptions {
        XrcControl<wxStaticText>("ID_1327_LABEL"), XrcControl<wxStaticText>("ID_1328_LABEL"),
        XrcControl<wxStaticText>("ID_1329_LABEL")};

    explicit CKdSetupConnectionPage(SetupWizardContext& context);

    void OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    SetupWizardContext& context_;
    int radio_ = -1;
};
