#pragma once
// Dialog 258, "Выбор дней": the days of the print run shown in the preview
// (one day, a week of the database or a range). The rules are DaysChoice's;
// "Применить" stores the choice even when a field is refused.

#include "printing/windows/DaysFields.h"
#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"

struct ExportParams;

class CKdPrintDaysDialog : public CKdDialog {
public:
    static inline const XrcControl<wxRadioButton>& kOneDay = DaysFields::kOneDay;
    static inline const XrcControl<wxTextCtrl>& kDay = DaysFields::kDay;
    static inline const XrcControl<wxChoice>& kWeek = DaysFields::kWeek;
    static inline const XrcControl<wxTextCtrl>& kToDay = DaysFields::kToDay;
    static inline const XrcControl<wxChoice>& kFromMonth = DaysFields::kFromMonth;

    // The run is borrowed; the current time comes from the program's clock.
    CKdPrintDaysDialog(ExportParams& params, wxWindow* parent);

    static XrcLayout LayoutLookups();

private:
    void OnOK() override;

    ExportParams& params_;
    DaysFields fields_;
};
