#pragma once
// Page 249 of the new-database wizard: the favourite topics, moved between
// the tree of the available topics and the tree of the chosen ones under
// their groups (TopicChoice). Every visit fills both trees again from the
// database's topic list; leaving makes that list from the chosen tree.

#include <optional>

#include <wx/button.h>
#include <wx/treectrl.h>

#include "options/CKdCreateWizardPage.h"
#include "options/logic/TopicChoice.h"

class CKdCreateKeywordsPage : public CKdCreateWizardPage {
public:
    static constexpr int kId = 249;
    static inline const XrcControl<wxTreeCtrl> kAvailable {"ID_1282"};
    static inline const XrcControl<wxTreeCtrl> kChosen {"ID_1283"};
    static inline const XrcControl<wxButton> kChoose {"ID_1284"};
    static inline const XrcControl<wxButton> kUnchoose {"ID_1285"};

    CKdCreateKeywordsPage(CreateWizardContext& context, const NewDatabaseWizardServices& services);

    void OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    void Move(bool choose);
    void UpdateArrows();

    std::optional<TopicChoice> topics_;
};
