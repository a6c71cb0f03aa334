#include "dialogs/CKdAlertDialog.h"

#include <utility>

#include "dialogs/CKdBannerCtrl.h"
#include "dialogs/DialogsXrc.h"

CKdAlertDialog::CKdAlertDialog(wxWindow* parent, Kind kind, const char* resource, std::string helpTopic,
                               const BannerText& banner, AlertWindowHost& host, ClosedHandler closed)
    : CKdDialog(parent, &LoadDialogsXrc, resource, std::move(helpTopic)), kind_(kind), host_(host),
      closed_(std::move(closed))
{
    Control(kBannerControl).ShowBanner(banner);
    // Esc and the close box end the window as its kind says.
    SetEscapeId(wxID_NONE);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE)
            OnEscape();
        else
            event.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCloseBox(); });
}

void CKdAlertDialog::ShowOverParent()
{
    // Sized by its client area, the window shows at once; otherwise wxGTK
    // holds the first showing back until the window manager tells the
    // frame's extents, and then maps it at the screen's origin.
    SetClientSize(GetClientSize());
    CentreOnParent();
    Show();
    // The first move after showing is the window manager's placement.
    Bind(wxEVT_MOVE, &CKdAlertDialog::OnPlaced, this);
}

void CKdAlertDialog::OnPlaced(wxMoveEvent& event)
{
    event.Skip();
    Unbind(wxEVT_MOVE, &CKdAlertDialog::OnPlaced, this);
    const wxWindow* parent = GetParent();
    const wxRect rect = GetScreenRect();
    if (parent != nullptr && parent->IsShownOnScreen()
        && !parent->GetScreenRect().Contains(rect.GetPosition() + rect.GetSize() / 2))
        CallAfter([this] {
            if (!reported_)
                CentreOnParent();
        });
}

void CKdAlertDialog::ReportClosed()
{
    if (reported_)
        return;
    reported_ = true;
    Hide();
    CallAfter([this] {
        if (closed_)
            closed_(*this);
    });
}
