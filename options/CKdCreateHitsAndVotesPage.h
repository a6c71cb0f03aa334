#pragma once
// Page 246 of the new-database wizard: the wishes (bits 17 to 19). Showing
// it hands the preferences to the detailed pages; Back hands them back to
// the presets.

#include "options/CKdCreateCriteriaPage.h"

class CKdCreateHitsAndVotesPage : public CKdCreateCriteriaPage {
public:
    static constexpr int kId = 246;

    CKdCreateHitsAndVotesPage(CreateWizardContext& context, const NewDatabaseWizardServices& services);

    bool OnSetActive() override;
};
