#pragma once
// Window 251, "Новые рекомендации": the days that received recommendations;
// "Показать" (also Esc, the close box and a double click) switches to the
// programme view of the chosen day with the filter of the recommendations.

#include <cstdint>
#include <vector>

#include <wx/button.h>
#include <wx/listbox.h>

#include "dialogs/CKdAlertDialog.h"
#include "ui/XrcLayout.h"

class CKdAdvicesAlertDialog : public CKdAlertDialog {
public:
    static inline const XrcControl<wxListBox> kDays {"ID_1303"};
    static inline const XrcControl<wxButton> kShow {"ID_SHOW"};

    CKdAdvicesAlertDialog(wxWindow* parent, AlertWindowHost& host, const std::vector<std::uint32_t>& days,
                          ClosedHandler closed);

    static XrcLayout LayoutLookups();

private:
    void OnShow();
    void OnOK() override { ReportClosed(); }
    void OnEscape() override { OnShow(); }
    void OnCloseBox() override { OnShow(); }

    std::vector<std::uint32_t> days_;
};
