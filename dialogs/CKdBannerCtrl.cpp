/*
 * Shows a banner text with one optional bold range.
 */
#include "dialogs/CKdBannerCtrl.h"

#include <wx/font.h>

wxIMPLEMENT_DYNAMIC_CLASS(CKdBannerCtrl, wxTextCtrl);

void CKdBannerCtrl::ShowBanner(const BannerText& banner)
{
    ChangeValue(wxString::FromUTF8(banner.GetText()));
    // The whole text goes back to normal weight first, so bold from an earlier banner cannot
    // linger.
    wxTextAttr normal;
    normal.SetFontWeight(wxFONTWEIGHT_NORMAL);
    SetStyle(0, GetLastPosition(), normal);
    // An empty range, such as 0 to 0, leaves everything normal.
    if (banner.GetBoldStart() < banner.GetBoldEnd()) {
        wxTextAttr bold;
        bold.SetFontWeight(wxFONTWEIGHT_BOLD);
        SetStyle(banner.GetBoldStart(), banner.GetBoldEnd(), bold);
    }
    SetSelection(0, 0);
    ShowPosition(0);
}
