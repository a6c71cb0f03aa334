/*
 * Ends the export and cover wizards by showing what the output page recorded. The outcome is held
 * by reference and read on every activation, so a second attempt after Back shows its own result.
 * A failure means that writing was tried and did not succeed; only then is the banner replaced and
 * the two closing texts hidden.
 */
#include "printing/windows/CKdExportOutroPage.h"

#include <wx/stattext.h>

#include "dialogs/CKdBannerCtrl.h"
#include "ui/WxText.h"

namespace {

CKdWizardPage::Header HeaderOf(int pageId)
{
    if (pageId == CKdExportOutroPage::kCoverId)
        return {"Файл с обложкой диска построен!", "Вы желаете посмотреть его?", 37};
    return {"Файл с программой телепередач построен!", "Вы желаете посмотреть его?", 45};
}

} // namespace

CKdExportOutroPage::CKdExportOutroPage(int pageId, const ExportOutcome& outcome, std::function<int()> backTarget)
    : CKdExportWizardPage(pageId, HeaderOf(pageId), WizardButtons::kBack | WizardButtons::kFinish), outcome_(outcome),
      backTarget_(std::move(backTarget))
{
}

bool CKdExportOutroPage::OnSetActive()
{
    CKdExportWizardPage::OnSetActive();
    shown_failure_ = outcome_.tried && !outcome_.written;
    // Problems are listed after a success too, since an output can be written with some parts left
    // out.
    wxString problems;
    for (const std::string& line : outcome_.problems)
        problems += ToWx(line) + "\n";
    if (shown_failure_) {
        const bool cover = GetPageId() == kCoverId;
        Control(kBannerControl)
            .ShowBanner(BannerText(cover ? "Файл с обложкой диска не построен!" : "Файл с программой телепередач не построен!",
                                   "Прежний файл, если он был, остался без изменений.", 4, cover ? 40 : 49));
    }
    XrcControl<wxStaticText>("ID_1525").In(*this).Show(!shown_failure_);
    XrcControl<wxStaticText>("ID_1526").In(*this).Show(!shown_failure_);
    wxStaticText& details = XrcControl<wxStaticText>("ID_1600").In(*this);
    details.SetLabel(problems);
    // The page may not have its size yet; the book it is shown in has.
    const int width = GetParent() != nullptr ? GetParent()->GetClientSize().GetWidth() : 0;
    // A parent 624 wide gives lines of 600; at 100 or less, or without a parent, the width counts
    // as unknown and 600 is used.
    details.Wrap(width > 100 ? width - 24 : 600);
    Layout();
    return true;
}
