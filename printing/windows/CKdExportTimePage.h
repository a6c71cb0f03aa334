#pragma once
// Page 284 of the print and export wizards: the parts of the day
// (DayPartsFields), checked and taken when the page is left either way.

#include <optional>

#include "printing/windows/CKdExportWizardPage.h"
#include "printing/windows/DayPartsFields.h"

struct ExportParams;

class CKdExportTimePage : public CKdExportWizardPage {
public:
    static constexpr int kId = 284;
    CKdExportTimePage(ExportParams& params, kd::SettingsStore& settings);

    void OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    ExportParams& params_;
    kd::SettingsStore& settings_;
    std::optional<DayPartsFields> fields_;
};
