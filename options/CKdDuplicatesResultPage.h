#pragma once
// The repeat search's last page: the programmes found under one root, each
// as its dated line with its channel's logo, sorted by their text. Finish
// is offered while a found programme is selected and makes it the chosen
// one; Back goes straight to the first page, whose Next searches again.

#include <memory>

#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include "options/CKdWizardPage.h"
#include "options/DuplicatesWizardContext.h"

class CKdDuplicatesResultPage : public CKdWizardPage {
public:
    static constexpr int kId = 276;
    static inline const XrcControl<wxTreeCtrl> kTree {"ID_1350"};

    explicit CKdDuplicatesResultPage(DuplicatesWizardContext& context);
    ~CKdDuplicatesResultPage() override;

    bool OnSetActive() override;
    int OnWizardBack() override;
    bool OnWizardFinish() override;
    bool OnQueryCancel() override;

private:
    void OnSelChanged();
    CKdTopic* Selected() const;

    DuplicatesWizardContext& context_;
    std::unique_ptr<wxImageList> images_;
};
