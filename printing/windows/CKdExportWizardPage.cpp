/*
 * Gives the wizard pages their common refusal message and the output pages their path field and
 * progress bar. An output page starts with its input shown, takes the path on Next, then swaps to
 * the bar until it is activated again. The flag leaveCheck_ is raised on activation and lowered by
 * Back, so an empty path is refused only on the way forward.
 */
#include "printing/windows/CKdExportWizardPage.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include "platform/text/Cp1251.h"
#include "printing/windows/PrintDialogSupport.h"
#include "printing/windows/PrintingXrc.h"
#include "ui/WxText.h"

CKdExportWizardPage::CKdExportWizardPage(int pageId, Header header, unsigned buttons)
    : CKdWizardPage(pageId, &LoadPrintingXrc, header, buttons)
{
}

void CKdExportWizardPage::Refuse(const PrintChoiceRefusal& refusal) { print_dialogs::ShowRefusal(*this, refusal); }

// The three names are kept as bare pointers, so they must outlive the page, as string literals do.
CKdExportOutputPage::CKdExportOutputPage(int pageId, Header header, const char* edit, const char* label,
                                         const char* browse)
    : CKdExportWizardPage(pageId, header, WizardButtons::kBack | WizardButtons::kNext), edit_(edit), label_(label),
      browse_(browse)
{
}

wxTextCtrl& CKdExportOutputPage::PathEdit() const { return XrcControl<wxTextCtrl>(edit_).In(*this); }

void CKdExportOutputPage::ShowInput(bool input)
{
    PathEdit().Show(input);
    XrcControl<wxStaticText>(label_).In(*this).Show(input);
    XrcControl<wxButton>(browse_).In(*this).Show(input);
    Control(kProgress).Show(!input);
    XrcControl<wxStaticText>("ID_1217").In(*this).Show(!input);
    Layout();
}

bool CKdExportOutputPage::OnSetActive()
{
    CKdExportWizardPage::OnSetActive();
    leaveCheck_ = true;
    ShowInput(true);
    return true;
}

int CKdExportOutputPage::OnWizardBack()
{
    leaveCheck_ = false;
    return 0;
}

bool CKdExportOutputPage::TakePath(const char* emptyText, std::string& path)
{
    path = FromWx(PathEdit().GetValue());
    if (leaveCheck_ && path.empty()) {
        // The control's number is cut from its name: "ID_1355" without its first three characters
        // gives 1355, the control to focus.
        Refuse({emptyText, wxAtoi(wxString(edit_).Mid(3))});
        return false;
    }
    return true;
}

void CKdExportOutputPage::Suggest(const std::string& path)
{
    const std::string shown = FromWx(PathEdit().GetValue());
    // With "C:\A" suggested and still in the edit, a new "C:\B" replaces it; a typed "D:\X" stays.
    // A folder set by the browse button counts as typed, because suggested_ is not changed there.
    if (!shown.empty() && shown != suggested_)
        return;
    suggested_ = path;
    PathEdit().ChangeValue(ToWx(path));
}

void CKdExportOutputPage::ShowProgress()
{
    ShowInput(false);
    wxGauge& bar = Control(kProgress);
    bar.SetRange(1000);
    bar.SetValue(0);
    throttle_.Reset();
    // Painted at once, since the writing that follows may keep the event loop from running.
    bar.Update();
}

void CKdExportOutputPage::SetProgress(int value)
{
    // The throttle returns a value only when the bar should move, which spares a repaint for every
    // call.
    if (const auto to = throttle_.Take(value)) {
        Control(kProgress).SetValue(*to);
        Control(kProgress).Update();
    }
}
