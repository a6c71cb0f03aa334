/*
 * Binds four spin numbers, one check box and a two-item choice to their settings. The tables go to
 * the base page, which shows and writes them; the choice alone is handled here. On Apply the base
 * runs first, since it can refuse a number, and the choice is written once that has passed.
 */
#include "options/CKdOptionsThreadsPage.h"

#include <wx/choice.h>

#include "options/logic/OptionsSettings.h"

namespace rs = RegistrySettings;
namespace os = OptionsSettings;

namespace {

const XrcControl<wxChoice> kOptimise {"ID_1358"};
// Item 0 optimises the connection time (FastLoadMode 1), item 1 the traffic.
constexpr const char* kOptimiseItems[] = {"время соединения", "трафик"};

// In the order Apply checks them.
const CKdOptionsPage::Number kNumbers[] = {
    {XrcControl<wxTextCtrl>("ID_1071"), XrcControl<wxSpinButton>("ID_1074"), os::kMaxConnections},
    {XrcControl<wxTextCtrl>("ID_1077"), XrcControl<wxSpinButton>("ID_1078"), os::kDurationPrograms},
    {XrcControl<wxTextCtrl>("ID_1079"), XrcControl<wxSpinButton>("ID_1080"), os::kDurationExperts},
    {XrcControl<wxTextCtrl>("ID_1081"), XrcControl<wxSpinButton>("ID_1082"), os::kDurationTryAgain},
};

const CKdOptionsPage::Flag kFlags[] = {
    {XrcControl<wxCheckBox>("ID_1056"), rs::AutoLoadImages},
};

} // namespace

CKdOptionsThreadsPage::CKdOptionsThreadsPage(OptionsServices& services)
    : CKdOptionsStorePage(kId, "Сеть", services, kNumbers, kFlags)
{
}

void CKdOptionsThreadsPage::OnInitDialog()
{
    wxChoice& optimise = Control(kOptimise);
    for (const char* item : kOptimiseItems)
        optimise.Append(wxString::FromUTF8(item));
    // The items must already be in the list, as a selection is an index into them. The mapping is
    // inverted: a setting that is on selects item 0, one that is off item 1, and OnApply turns
    // item 0 back into 1.
    optimise.SetSelection(rs::FastLoadMode.IsOn(services_.settings) ? 0 : 1);
    CKdOptionsStorePage::OnInitDialog();
}

bool CKdOptionsThreadsPage::OnApply()
{
    if (!CKdOptionsStorePage::OnApply())
        return false;
    rs::FastLoadMode.Write(services_.settings, Control(kOptimise).GetSelection() == 0 ? 1 : 0);
    return true;
}

XrcLayout CKdOptionsThreadsPage::LayoutLookups() { return Layout("dlg_186", kNumbers, kFlags, {kOptimise}); }
