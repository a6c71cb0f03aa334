/*
 * Puts up the picture, an empty status line and the bar at its first position, then shows the
 * window. SetStatus replaces text and position together and shows the window again if it was
 * hidden. Close requests are vetoed where they can be.
 */
#include "dialogs/CKdSplashDialog.h"

#include <algorithm>

#include <wx/sizer.h>

#include "dialogs/DialogsXrc.h"
#include "ui/KadrumArt.h"
#include "ui/WxText.h"

CKdSplashDialog::CKdSplashDialog(wxWindow* parent) : CKdDialog(parent, &LoadDialogsXrc, "dlg_241")
{
    if (parent == nullptr)
        SetWindowStyleFlag(GetWindowStyleFlag() | wxDIALOG_NO_PARENT);
    Control(kPicture).SetBitmap(KadrumArt::SplashBitmap());
    // The layout's text stands only until the window shows.
    Control(kStatus).SetLabel(wxString());
    wxGauge& bar = Control(kBar);
    bar.SetRange(kLastPosition);
    bar.SetValue(kFirstPosition);
    SetEscapeId(wxID_NONE);
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
        if (event.CanVeto())
            event.Veto();
    });
    // Follows the picture, so that the sizer measures the real bitmap; centring comes after it
    // because it needs the final size.
    GetSizer()->SetSizeHints(this);
    if (parent != nullptr)
        CentreOnParent();
    else
        CentreOnScreen();
    repaint_.Show(*this);
}

CKdSplashDialog::~CKdSplashDialog() = default;

bool CKdSplashDialog::Destroy()
{
    Hide();
    return CKdDialog::Destroy();
}

void CKdSplashDialog::SetStatus(const std::string& textCp1251, int position)
{
    status_ = textCp1251;
    // A position of 0 becomes 1 and one of 1500 becomes 1000.
    progress_ = std::clamp(position, kFirstPosition, kLastPosition);
    Control(kStatus).SetLabel(ToWx(status_));
    Control(kBar).SetValue(progress_);
    if (!IsShown())
        repaint_.Show(*this);
}

XrcLayout CKdSplashDialog::LayoutLookups()
{
    return {&LoadDialogsXrc, "dlg_241", "wxDialog", {kPicture, kStatus, kBar}};
}
