#pragma once
// The common part of the alert windows: a modeless window of the main frame
// with its banner and help topic that tells the frame of its closing exactly
// once, however it ends (its buttons, the close box, Esc), and does nothing
// after that: the frame destroys it and may open the next alert.

#include <functional>

#include "dialogs/AlertWindowHost.h"
#include "dialogs/logic/BannerText.h"
#include "ui/CKdDialog.h"

class CKdAlertDialog : public CKdDialog {
public:
    // Which alert a window shows.
    enum class Kind { Reminder, Channels, Programs, Advices, Version };
    using ClosedHandler = std::function<void(CKdAlertDialog&)>;

    Kind GetKind() const { return kind_; }
    bool HasReported() const { return reported_; }

protected:
    CKdAlertDialog(wxWindow* parent, Kind kind, const char* resource, std::string helpTopic, const BannerText& banner,
                   AlertWindowHost& host, ClosedHandler closed);

    // Shows the window centred over the main window. A window manager that
    // places new windows by its own rule is overruled once it has.
    void ShowOverParent();
    // Hides the window and tells the frame, once, after the handler that
    // closed it has returned. Messages to the user go before it.
    void ReportClosed();
    // What Esc and the close box do; by default they close.
    virtual void OnEscape() { ReportClosed(); }
    virtual void OnCloseBox() { ReportClosed(); }

    AlertWindowHost& Host() const { return host_; }

private:
    void OnPlaced(wxMoveEvent& event);

    Kind kind_;
    AlertWindowHost& host_;
    ClosedHandler closed_;
    bool reported_ = false;
};
