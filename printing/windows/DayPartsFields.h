#pragma once
// The fields of the parts of the day as the print preview's time dialog and
// the wizards' time page show them, on whichever window holds them: the
// whole day or the parts switched on with their bounds, each part's fields
// following its switch. The rules are DayPartsChoice's.

#include <optional>
#include <vector>

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>

#include "printing/DayPartsChoice.h"
#include "ui/XrcLayout.h"

struct ExportParams;

namespace kd {
class SettingsStore;
}

class DayPartsFields {
public:
    static inline const XrcControl<wxRadioButton> kWholeDay {"ID_1175"};
    static inline const XrcControl<wxRadioButton> kChosenParts {"ID_1201"};

    // Binds the switches and radios of the window that holds the fields.
    explicit DayPartsFields(wxWindow& host);

    // The run's mode and switches, the bounds of the settings.
    void Show(const ExportParams& params, const kd::SettingsStore& settings);
    // DayPartsChoice::Apply of what is shown.
    std::optional<PrintChoiceRefusal> Apply(ExportParams& params, kd::SettingsStore& settings) const;

    static std::vector<XrcLookup> Lookups();

private:
    // Whole day: switches and fields off; chosen parts: each part's fields
    // follow its switch.
    void EnableFields();
    wxCheckBox& Switch(int part) const;
    wxSpinCtrl& Spin(int control) const;
    wxWindow& Label(const char* kind, int part) const;

    wxWindow& host_;
};
