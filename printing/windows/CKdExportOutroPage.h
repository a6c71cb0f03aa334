#pragma once
// Page 238 of the export wizard and page 295 of the cover wizard: the end.
// When the output could not be written the page says so and why in place
// of its greeting. Back returns to the output page that wrote; no question
// guards cancelling.

#include "printing/windows/CKdExportWizardPage.h"
#include "printing/windows/ExportWizardServices.h"

class CKdExportOutroPage : public CKdExportWizardPage {
public:
    static constexpr int kId = 238;
    static constexpr int kCoverId = 295;

    // The outcome is the output page's; back goes to the page the function
    // names.
    CKdExportOutroPage(int pageId, const ExportOutcome& outcome, std::function<int()> backTarget);

    bool OnSetActive() override;
    int OnWizardBack() override { return backTarget_(); }
    bool OnQueryCancel() override { return true; }

    bool ShowsFailure() const { return shown_failure_; }

private:
    const ExportOutcome& outcome_;
    const std::function<int()> backTarget_;
    bool shown_failure_ = false;
};
