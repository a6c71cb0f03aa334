#pragma once
// Page 232 of the print and export wizards: the run's days (DaysFields),
// taken into the run when the page is left either way.

#include <optional>

#include "printing/windows/CKdExportWizardPage.h"
#include "printing/windows/DaysFields.h"

struct ExportParams;

class CKdExportDaysPage : public CKdExportWizardPage {
public:
    static constexpr int kId = 232;
    // The record is borrowed; the print wizard starts with this page.
    explicit CKdExportDaysPage(ExportParams& params);

    void OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    ExportParams& params_;
    std::optional<DaysFields> fields_;
};
