#pragma once
// Window 218, "Новые телеканалы и источники": the channels the database has
// no entry for, by zone, and the sources whose settings were never seen, to
// be marked ("&Подписаться", "&Отписаться", a double click) and stored with
// "Запомнить". A source that is not recommended asks first. Esc and the
// close box store nothing.

#include <memory>

#include <wx/button.h>
#include <wx/treectrl.h>

#include "dialogs/CKdAlertDialog.h"
#include "dialogs/logic/NewChannelsAlert.h"
#include "ui/XrcLayout.h"

class wxImageList;

class CKdChannelsAlertDialog : public CKdAlertDialog {
public:
    static inline const XrcControl<wxTreeCtrl> kTree {"ID_1147"};
    static inline const XrcControl<wxButton> kSubscribe {"ID_3"};
    static inline const XrcControl<wxButton> kUnsubscribe {"ID_4"};

    CKdChannelsAlertDialog(wxWindow* parent, AlertWindowHost& host, ClosedHandler closed);
    ~CKdChannelsAlertDialog() override;

    static XrcLayout LayoutLookups();

private:
    class ItemData;
    // The offered item of a tree item; null for a group.
    NewChannelsAlert::Item* ItemOf(const wxTreeItemId& id, const NewChannelsAlert::Group** group = nullptr) const;
    void UpdateButtons();
    void SetMarked(bool marked);
    void OnActivated(wxTreeEvent& event);
    void OnOK() override;

    std::unique_ptr<NewChannelsAlert> alert_;
    std::unique_ptr<wxImageList> images_;
};
