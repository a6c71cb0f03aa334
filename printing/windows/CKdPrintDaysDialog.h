#pragma once
// Dialog 258, "Выбор дней": the days of the print run shown in the preview
// (one day, a week of the database or a range). The rules are DaysChoice's;
// "Применить" stores the choice even when a field is refused.

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "dialogs/CKdDialog.h"
#include "dialogs/XrcLayout.h"
#include "printing/DaysChoice.h"

struct ExportParams;

class CKdPrintDaysDialog : public CKdDialog {
public:
    static inline const XrcControl<wxRadioButton> kOneDay {"ID_1175"};
    static inline const XrcControl<wxRadioButton> kOneWeek {"ID_1201"};
    static inline const XrcControl<wxRadioButton> kRange {"ID_1202"};
    static inline const XrcControl<wxTextCtrl> kDay {"ID_1003"};
    static inline const XrcControl<wxChoice> kMonth {"ID_1005"};
    static inline const XrcControl<wxTextCtrl> kYear {"ID_1176"};
    static inline const XrcControl<wxChoice> kWeek {"ID_1173"};
    static inline const XrcControl<wxTextCtrl> kFromDay {"ID_1004"};
    static inline const XrcControl<wxChoice> kFromMonth {"ID_1006"};
    static inline const XrcControl<wxTextCtrl> kFromYear {"ID_1028"};
    static inline const XrcControl<wxTextCtrl> kToDay {"ID_1007"};
    static inline const XrcControl<wxChoice> kToMonth {"ID_1008"};
    static inline const XrcControl<wxTextCtrl> kToYear {"ID_1029"};

    // The run is borrowed; the current time comes from the program's clock.
    CKdPrintDaysDialog(ExportParams& params, wxWindow* parent);

    static XrcLayout LayoutLookups();

private:
    void OnOK() override;
    int ShownChoice() const;
    // Only the chosen radio's fields are enabled.
    void EnableFields();
    void ShowDate(const XrcControl<wxTextCtrl>& day, const XrcControl<wxChoice>& month,
                  const XrcControl<wxTextCtrl>& year, const DaysChoice::Date& date);
    DaysChoice::Date ReadDate(const XrcControl<wxTextCtrl>& day, const XrcControl<wxChoice>& month,
                              const XrcControl<wxTextCtrl>& year);

    ExportParams& params_;
    std::vector<std::time_t> mondays_;
};
