#pragma once
// Dialog 285, "Выбор времени": the whole day or only the parts of the day
// switched on, with each part's bounds, which "Применить" checks and writes
// back to "Settings\General" (DayPartsChoice).

#include "printing/windows/DayPartsFields.h"
#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"

struct ExportParams;

class CKdPrintTimeDialog : public CKdDialog {
public:
    static inline const XrcControl<wxRadioButton>& kWholeDay = DayPartsFields::kWholeDay;
    static inline const XrcControl<wxRadioButton>& kChosenParts = DayPartsFields::kChosenParts;

    // The run and the settings are borrowed.
    CKdPrintTimeDialog(ExportParams& params, kd::SettingsStore& settings, wxWindow* parent);

    static XrcLayout LayoutLookups();

private:
    void OnOK() override;

    ExportParams& params_;
    kd::SettingsStore& settings_;
    DayPartsFields fields_;
};
