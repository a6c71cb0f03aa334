#pragma once
// Dialog 285, "Выбор времени": the whole day or only the parts of the day
// switched on, with each part's bounds, which "Применить" checks and writes
// back to "Settings\General" (DayPartsChoice).

#include <array>

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>

#include "dialogs/CKdDialog.h"
#include "dialogs/XrcLayout.h"
#include "printing/DayPartsChoice.h"

struct ExportParams;

namespace kd {
class SettingsStore;
}

class CKdPrintTimeDialog : public CKdDialog {
public:
    static inline const XrcControl<wxRadioButton> kWholeDay {"ID_1175"};
    static inline const XrcControl<wxRadioButton> kChosenParts {"ID_1201"};

    // The run and the settings are borrowed.
    CKdPrintTimeDialog(ExportParams& params, kd::SettingsStore& settings, wxWindow* parent);

    static XrcLayout LayoutLookups();

private:
    void OnOK() override;
    // Whole day: switches and fields off; chosen parts: each part's fields
    // follow its switch.
    void EnableFields();
    wxCheckBox& Switch(int part) const;
    wxSpinCtrl& Spin(int control) const;
    wxWindow& Label(const char* kind, int part) const;

    ExportParams& params_;
    kd::SettingsStore& settings_;
};
