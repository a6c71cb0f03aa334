#pragma once
// Dialog 132, "Телевизионные каналы": the user subscribes to channels and
// unsubscribes, gives them his own names and offsets (through the channel
// parameters dialog), orders the subscribed ones and finds channels by
// name. Two trees share one place under a tab strip: every channel under
// its zone and alphabetically, and the subscribed ones in their order.
// Opening gives the kernel channels missing in the database an entry;
// "Запомнить" writes the channel entries (ChannelSubscription holds the
// rules). The caller pauses the jobs around the dialog.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/stattext.h>

#include "core/HtmlDocument.h"
#include "dialogs/CKdChannelsTreeCtrl.h"
#include "dialogs/logic/ChannelSubscription.h"
#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"

class CKdBase;
class CKdKernel;
class TabStrip;

class CKdChannelsDialog : public CKdDialog {
public:
    // The place of the tab strip.
    static constexpr const char* kTabs = "ID_1009";
    static inline const XrcControl<CKdChannelsTreeCtrl> kAllTree {"ID_1010"};
    static inline const XrcControl<CKdChannelsTreeCtrl> kSubscribedTree {"ID_1011"};
    static inline const XrcControl<wxStaticText> kInfo {"ID_1339"};
    static inline const XrcControl<wxButton> kFind {"ID_10"};
    static inline const XrcControl<wxButton> kFindNext {"ID_11"};
    static inline const XrcControl<wxButton> kSubscribe {"ID_3"};
    static inline const XrcControl<wxButton> kConfigure {"ID_5"};
    static inline const XrcControl<wxButton> kUnsubscribe {"ID_4"};
    static inline const XrcControl<wxButton> kUp {"ID_7"};
    static inline const XrcControl<wxButton> kDown {"ID_8"};

    // The folders give the parameters dialog its description style sheet.
    CKdChannelsDialog(const CKdKernel& kernel, CKdBase& database, HtmlFolders folders, wxWindow* parent);
    ~CKdChannelsDialog() override;

    // After "Запомнить": the ids of the channels subscribed now that were not.
    const std::vector<std::uint16_t>& GetSubscribedNow() const { return subscribedNow_; }

    // 0 all channels, 1 subscribed.
    int GetTab() const;
    void SelectTab(int tab);
    // The items of a channel in the tree of all channels (one per group).
    std::vector<wxTreeItemId> ItemsOf(std::uint16_t channel) const;
    ChannelSubscription& GetModel() { return model_; }

    static XrcLayout LayoutLookups();

private:
    class ItemData;

    void FillAllTree();
    void FillSubscribedTree();
    CKdChannelsTreeCtrl& CurrentTree() const;
    // The channel row of an item; none for a node.
    std::optional<std::size_t> ChannelOf(const CKdChannelsTreeCtrl& tree, const wxTreeItemId& item) const;
    std::optional<ChannelSubscription::Place> PlaceOf(const wxTreeItemId& item) const;
    wxTreeItemId ItemAt(ChannelSubscription::Place place) const;
    // The texts of a channel's items after a change, and the groups sorted.
    void RefreshChannel(std::size_t channel);
    void SelectInAllTree(const wxTreeItemId& item);
    void SelectInSubscribedTree(std::size_t channel);
    void UpdateControls();

    void OnSubscribe();
    void OnUnsubscribe();
    void OnConfigure();
    void OnFind();
    void OnFindNext();
    void OnMove(bool up);
    void OnDrop(const wxTreeItemId& dragged, const wxTreeItemId& target);
    void OnActivated(CKdChannelsTreeCtrl& tree, const wxTreeItemId& item);
    void ShowFound(std::optional<ChannelSubscription::Place> place);
    void OnOK() override;

    const CKdKernel& kernel_;
    HtmlFolders folders_;
    ChannelSubscription model_;
    std::unique_ptr<wxImageList> images_;
    TabStrip* tabs_ = nullptr;
    std::vector<std::uint16_t> subscribedNow_;
    // The group data of each top-level item of the tree of all channels.
    std::vector<std::uint16_t> groups_;
};
