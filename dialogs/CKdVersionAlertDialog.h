#pragma once
// Window 222, "Новая версия Kadrum": the notes of the new version that the
// updater left in the cache folder ("versions.htm"), shown without scripts,
// and the maker's web site. The version it announces is stored as the one
// the updater compares later announcements with; closing the window deletes
// the notes.

#include <memory>
#include <string>

#include <wx/button.h>

#include "dialogs/CKdAlertDialog.h"
#include "ui/XrcLayout.h"

class WebViewPane;

class CKdVersionAlertDialog : public CKdAlertDialog {
public:
    static inline const XrcControl<wxButton> kVisit {"ID_1167"};

    // The version text as the updater announced it (Windows-1251).
    CKdVersionAlertDialog(wxWindow* parent, AlertWindowHost& host, std::string version, ClosedHandler closed);
    ~CKdVersionAlertDialog() override;

    const WebViewPane& GetBrowser() const { return *browser_; }

    static XrcLayout LayoutLookups();

private:
    void Finish();
    void OnOK() override { Finish(); }
    void OnEscape() override { Finish(); }
    void OnCloseBox() override { Finish(); }

    std::string version_;
    std::unique_ptr<WebViewPane> browser_;
};
