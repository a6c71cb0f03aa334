#pragma once
// Page 228 of the new-database wizard: the channels to subscribe, each
// under its zone and under "Все каналы по алфавиту" with its logo, marked
// " [*]" while subscribed, with the search by name. The tree is filled on
// the first visit and keeps the user's marks; leaving the page makes the
// database's channel list again from the lines (NewDatabaseChannels).

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include "options/CKdCreateWizardPage.h"
#include "options/logic/NewDatabaseChannels.h"

class CKdCreateChannelsPage : public CKdCreateWizardPage {
public:
    static constexpr int kId = 228;
    static inline const XrcControl<wxTreeCtrl> kTree {"ID_1147"};
    static inline const XrcControl<wxButton> kSubscribe {"ID_3"};
    static inline const XrcControl<wxButton> kUnsubscribe {"ID_4"};
    static inline const XrcControl<wxButton> kFind {"ID_10"};
    static inline const XrcControl<wxButton> kFindNext {"ID_11"};

    CKdCreateChannelsPage(CreateWizardContext& context, const NewDatabaseWizardServices& services);
    ~CKdCreateChannelsPage() override;

    void OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    // The item of a place of the tree, for the tests.
    wxTreeItemId ItemAt(NewDatabaseChannels::Place place) const;

private:
    class ItemData;

    void Fill();
    std::optional<NewDatabaseChannels::Place> Selected() const;
    void UpdateButtons();
    void SetMark(bool subscribed);
    void Show(std::optional<NewDatabaseChannels::Place> found);
    void OnFind();
    void OnFindNext();

    std::optional<NewDatabaseChannels> model_;
    std::unique_ptr<wxImageList> images_;
    // Every item of each line.
    std::map<std::size_t, std::vector<wxTreeItemId>> items_;
};
