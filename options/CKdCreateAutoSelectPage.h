#pragma once
// Page 210 of the new-database wizard: the exchange files of the catalogues
// folder to load, by title (CatalogueFileList). The folder is read on the
// first visit only; leaving takes the checked files.

#include <optional>

#include <wx/checklst.h>

#include "options/CKdCreateWizardPage.h"
#include "options/logic/CatalogueFileList.h"

class CKdCreateAutoSelectPage : public CKdCreateWizardPage {
public:
    static constexpr int kId = 210;
    static inline const XrcControl<wxCheckListBox> kFiles {"ID_1196"};

    CKdCreateAutoSelectPage(CreateWizardContext& context, const NewDatabaseWizardServices& services);

    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    std::optional<CatalogueFileList> files_;
};
