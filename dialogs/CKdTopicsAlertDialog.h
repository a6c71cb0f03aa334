#pragma once
// Window 219, "Избранные телепередачи": the reminder of the marked
// programmes in up to three lists, each a tree under its tab ("Сейчас на
// экране", "Отмечено на сегодня", "Автоматически выбрано"), only for the
// lists that got a programme. The programmes now on screen leave the
// reminders list when the window opens. "Показать" (also Esc) switches to
// the programme view with the filter of the marked programmes.

#include <memory>
#include <vector>

#include <wx/button.h>
#include <wx/simplebook.h>
#include <wx/treectrl.h>

#include "dialogs/CKdAlertDialog.h"
#include "dialogs/logic/ReminderAlert.h"
#include "ui/XrcLayout.h"

class TabStrip;
class wxImageList;

class CKdTopicsAlertDialog : public CKdAlertDialog {
public:
    static inline const XrcControl<wxTreeCtrl> kOnScreen {"ID_1118"};
    static inline const XrcControl<wxTreeCtrl> kToday {"ID_1043"};
    static inline const XrcControl<wxTreeCtrl> kAutomatic {"ID_1119"};
    static inline const XrcControl<wxSimplebook> kTrees {"ID_TREES"};
    static inline const XrcControl<wxButton> kShow {"ID_SHOW"};

    CKdTopicsAlertDialog(wxWindow* parent, AlertWindowHost& host, ClosedHandler closed);
    ~CKdTopicsAlertDialog() override;

    // The lists of the tabs, in their order.
    const std::vector<ReminderAlert::List>& GetTabs() const { return tabs_; }
    TabStrip& GetTabStrip() const { return *tabStrip_; }
    wxTreeCtrl& TreeOf(ReminderAlert::List list) const;

    static XrcLayout LayoutLookups();

private:
    void FillTree(wxTreeCtrl& tree, const char* rootText, const std::vector<ReminderAlert::Line>& lines,
                  std::size_t channels);
    void ShowTab(int index);
    void OnShow();
    void OnOK() override { ReportClosed(); }
    void OnEscape() override { OnShow(); }

    std::unique_ptr<wxImageList> images_;
    std::vector<ReminderAlert::List> tabs_;
    TabStrip* tabStrip_ = nullptr;
};
