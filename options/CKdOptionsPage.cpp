#include "options/CKdOptionsPage.h"

#include <utility>

#include "core/ShowMessageBox.h"
#include "platform/text/Cp1251.h"

CKdOptionsPage::CKdOptionsPage(int pageId, XrcResources::LoadFunction set, std::string caption)
    : CKdPropertyPage(pageId, set, std::move(caption))
{
}

bool CKdOptionsPage::Refuse(std::string_view message, wxWindow& control)
{
    ShowMessageBox(kd::Utf8ToCp1251(message), kMbIconExclamation);
    GetSheet().ShowPage(*this);
    control.SetFocus();
    return false;
}

bool CKdOptionsPage::TryBefore(wxEvent& event)
{
    // The values set while the page initialises are no change of the user's.
    const wxEventType type = event.GetEventType();
    if (IsInitialised() && (type == wxEVT_CHECKBOX || type == wxEVT_RADIOBUTTON || type == wxEVT_TEXT
                            || type == wxEVT_COMBOBOX || type == wxEVT_CHOICE))
        SetModified();
    return CKdPropertyPage::TryBefore(event);
}
