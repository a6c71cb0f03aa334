#pragma once
// The fields of the days choice as the print preview's days dialog and the
// wizards' days page show them, on whichever window holds them: one day,
// one week of the database or a range, only the chosen radio's fields
// enabled. The rules are DaysChoice's.

#include <ctime>
#include <optional>
#include <vector>

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "printing/DaysChoice.h"
#include "ui/XrcLayout.h"

struct ExportParams;

class DaysFields {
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

    // Binds the radios of the window that holds the fields.
    explicit DaysFields(wxWindow& host);

    // The fields as DaysChoice starts them.
    void Show(const ExportParams& params, std::time_t today, std::time_t now, std::time_t sundaySlack);
    // The shown choice into the run (DaysChoice::Apply).
    std::optional<PrintChoiceRefusal> Apply(ExportParams& params) const;

    static std::vector<XrcLookup> Lookups();

private:
    int ShownChoice() const;
    void EnableFields();
    void ShowDate(const XrcControl<wxTextCtrl>& day, const XrcControl<wxChoice>& month,
                  const XrcControl<wxTextCtrl>& year, const DaysChoice::Date& date);
    DaysChoice::Date ReadDate(const XrcControl<wxTextCtrl>& day, const XrcControl<wxChoice>& month,
                              const XrcControl<wxTextCtrl>& year) const;

    wxWindow& host_;
    std::vector<std::time_t> mondays_;
};
