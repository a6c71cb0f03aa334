#pragma once
// Page 234 of the print and export wizards: the export filters
// (FilterListFields). Next refuses a filter that passes no programme of the
// run's days; Back does not check. Either way, and on a confirmed cancel,
// the list is stored in "Filters\Export", so that what the user added or
// removed stays.

#include <optional>

#include "printing/windows/CKdExportWizardPage.h"
#include "printing/windows/ExportWizardServices.h"
#include "printing/windows/FilterListFields.h"

struct ExportParams;

class CKdExportFilterPage : public CKdExportWizardPage {
public:
    static constexpr int kId = 234;
    CKdExportFilterPage(ExportParams& params, const ExportWizardServices& services);

    void OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardBack() override;
    bool OnKillActive() override;
    bool OnQueryCancel() override;

    const FilterListFields& GetFields() const { return *fields_; }

private:
    ExportParams& params_;
    const ExportWizardServices& services_;
    std::optional<FilterListFields> fields_;
    bool leaveCheck_ = true;
};
