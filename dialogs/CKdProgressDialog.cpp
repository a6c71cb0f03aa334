/*
 * Sets the bar to zero, shows the window and then moves the bar as the owner reports. A report
 * first passes step_, which decides whether the window is touched at all. Close requests are
 * vetoed where they can be.
 */
#include "dialogs/CKdProgressDialog.h"

#include <algorithm>

#include "dialogs/CKdBannerCtrl.h"
#include "dialogs/DialogsXrc.h"

CKdProgressDialog::CKdProgressDialog(wxWindow* parent, const char* resource, const BannerText& banner)
    : CKdDialog(parent, &LoadDialogsXrc, resource)
{
    Control(kBannerControl).ShowBanner(banner);
    wxGauge& bar = Control(kBar);
    bar.SetRange(kRange);
    bar.SetValue(0);
    // Only the owner ends the window: neither Escape nor the window manager.
    SetEscapeId(wxID_NONE);
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
        if (event.CanVeto())
            event.Veto();
    });
    repaint_.Show(*this);
}

CKdProgressDialog::~CKdProgressDialog() = default;

void CKdProgressDialog::SetProgress(int permille)
{
    // Advance sees the raw permille; the clamp below guards the bar alone, so an accepted 1200
    // shows as 1000.
    if (!step_.Advance(permille))
        return;
    Control(kBar).SetValue(std::clamp(permille, 0, kRange));
    Repaint();
}

int CKdProgressDialog::GetShownProgress() const { return Control(kBar).GetValue(); }

XrcLayout CKdProgressDialog::ProgressLookups(const char* resource)
{
    return {&LoadDialogsXrc, resource, "wxDialog", {kBannerControl, kBar}};
}

void CKdProgressDialog::Repaint() { repaint_.Run(*this); }
