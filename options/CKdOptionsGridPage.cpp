/*
 * Has no behaviour of its own: two constant tables, three numbers and three check boxes, go to the
 * base class and to the layout lookups alike.
 */
#include "options/CKdOptionsGridPage.h"

#include "options/logic/OptionsSettings.h"

namespace rs = RegistrySettings;
namespace os = OptionsSettings;

namespace {

// Each row pairs an edit with the spin button that steps it, here the next identifier: ID_1098
// with ID_1099. A mixed-up pair would step another row's number.
const CKdOptionsPage::Number kNumbers[] = {
    {XrcControl<wxTextCtrl>("ID_1098"), XrcControl<wxSpinButton>("ID_1099"), os::kRangeNowAfter},
    {XrcControl<wxTextCtrl>("ID_1100"), XrcControl<wxSpinButton>("ID_1101"), os::kRangeNowBefore},
    {XrcControl<wxTextCtrl>("ID_1104"), XrcControl<wxSpinButton>("ID_1105"), os::kRangeNowUpdate},
};

const CKdOptionsPage::Flag kFlags[] = {
    {XrcControl<wxCheckBox>("ID_1057"), rs::FullWeekInGrid},
    {XrcControl<wxCheckBox>("ID_1058"), rs::HideArchive},
    {XrcControl<wxCheckBox>("ID_1491"), rs::ChannelsByTitle},
};

} // namespace

CKdOptionsGridPage::CKdOptionsGridPage(OptionsServices& services)
    : CKdOptionsStorePage(kId, "Список передач", services, kNumbers, kFlags)
{
}

XrcLayout CKdOptionsGridPage::LayoutLookups() { return Layout("dlg_271", kNumbers, kFlags); }
