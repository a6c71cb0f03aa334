/*
 * Shows the run's days and takes them back when the page is left. DaysFields does the reading and
 * checking; the page only supplies today's date and passes on a refusal.
 */
#include "printing/windows/CKdExportDaysPage.h"

#include "core/TvDate.h"
#include "printing/ExportParams.h"
#include "printing/PrintTexts.h"

namespace {

// A week is offered as the current one up to the day after its Sunday.
constexpr std::time_t kSundaySlack = 86400;

} // namespace

CKdExportDaysPage::CKdExportDaysPage(ExportParams& params)
    : CKdExportWizardPage(kId, print_texts::kDaysHeader,
                          params.Print ? WizardButtons::kNext : WizardButtons::kBack | WizardButtons::kNext),
      params_(params)
{
}

// The fields wrap the page's controls, so they are made only once those exist; the two methods
// below rely on it.
void CKdExportDaysPage::OnInitDialog() { fields_.emplace(*this); }

bool CKdExportDaysPage::OnSetActive()
{
    CKdExportWizardPage::OnSetActive();
    const std::time_t today = GetToday();
    fields_->Show(params_, today, today, kSundaySlack);
    return true;
}

bool CKdExportDaysPage::OnKillActive()
{
    if (const auto refusal = fields_->Apply(params_)) {
        Refuse(*refusal);
        // False keeps the page open, so Back is refused too while the days are not acceptable.
        return false;
    }
    return true;
}
