/*
 * Hands the base class one number with its spin button and five check boxes as constant tables,
 * and gives the same tables to the layout lookups, so an entry added to a table reaches both.
 */
#include "options/CKdOptionsEventsPage.h"

#include "options/logic/OptionsSettings.h"

namespace rs = RegistrySettings;
namespace os = OptionsSettings;

namespace {

// Number holds a reference, so the row refers to os::kRemindMinutes itself.
const CKdOptionsPage::Number kNumbers[] = {
    {XrcControl<wxTextCtrl>("ID_1061"), XrcControl<wxSpinButton>("ID_1060"), os::kRemindMinutes},
};

const CKdOptionsPage::Flag kFlags[] = {
    {XrcControl<wxCheckBox>("ID_1058"), rs::RemindAtMorning}, {XrcControl<wxCheckBox>("ID_1059"), rs::RemindBefore},
    {XrcControl<wxCheckBox>("ID_1073"), rs::AlertTopicsBeep}, {XrcControl<wxCheckBox>("ID_1074"), rs::AlertTopicsPopup},
    {XrcControl<wxCheckBox>("ID_1062"), rs::AlertAllBlink},
};

} // namespace

CKdOptionsEventsPage::CKdOptionsEventsPage(OptionsServices& services)
    : CKdOptionsStorePage(kId, "События", services, kNumbers, kFlags)
{
}

XrcLayout CKdOptionsEventsPage::LayoutLookups() { return Layout("dlg_167", kNumbers, kFlags); }
