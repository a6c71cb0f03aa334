#pragma once
// Dialog 288, "Редактирование условий автоматического экспорта": one
// scheduled export's template or JTV with its mode, filter, file or folder,
// periodicity and range of days (AutoExportEditor). "Запомнить" checks the
// fields and only then changes the entry.

#include <memory>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "printing/AutoExportEditor.h"
#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"

class CKdAutoExport;

namespace kd {
class SettingsStore;
}

class CKdAutoExportDialog : public CKdDialog {
public:
    static inline const XrcControl<wxChoice> kTemplates {"ID_1208"};
    static inline const XrcControl<wxChoice> kModes {"ID_1295"};
    static inline const XrcControl<wxChoice> kFilters {"ID_1042"};
    static inline const XrcControl<wxRadioButton> kEveryLoad {"ID_1465"};
    static inline const XrcControl<wxRadioButton> kDaily {"ID_1467"};
    static inline const XrcControl<wxRadioButton> kWeekly {"ID_1468"};
    static inline const XrcControl<wxSpinCtrl> kDailyHour {"ID_1469"};
    static inline const XrcControl<wxSpinCtrl> kDailyMinute {"ID_1472"};
    static inline const XrcControl<wxChoice> kWeekday {"ID_1474"};
    static inline const XrcControl<wxSpinCtrl> kWeeklyHour {"ID_1010"};
    static inline const XrcControl<wxSpinCtrl> kWeeklyMinute {"ID_1032"};
    static inline const XrcControl<wxTextCtrl> kFile {"ID_1145"};
    static inline const XrcControl<wxButton> kBrowse {"ID_1146"};
    static inline const XrcControl<wxStaticText> kFileLabel {"ID_1524"};
    static inline const XrcControl<wxCheckBox> kInTimeOnly {"ID_1479"};

    // The entry is changed only on "Запомнить"; the templates and filters
    // are the planner's.
    CKdAutoExportDialog(CKdAutoExport& entry, const std::vector<std::unique_ptr<CKdExportTemplate>>& templates,
                        const std::vector<CKdFilter>& filters, kd::SettingsStore& settings, wxWindow* parent);

    static XrcLayout LayoutLookups();

private:
    void OnOK() override;
    void ShowModes();
    void EnableForTopicality();
    int ShownTopicality() const;
    void OnBrowse();

    CKdAutoExport& entry_;
    kd::SettingsStore& settings_;
    AutoExportEditor editor_;
};
