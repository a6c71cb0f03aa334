#pragma once
// The start-up splash window: the program's picture and name, a status line
// and a progress bar from 1 to 1000. Start-up blocks the event loop, and
// running the loop to paint could reach the timers and other handlers
// before start-up is done; so the window draws itself, straight onto the
// screen on every change, and again from its paint events once the loop
// runs.

#include <string>

#include <wx/bitmap.h>
#include <wx/dialog.h>

class wxDC;

class CKdSplashDialog : public wxDialog {
public:
    static constexpr int kFirstPosition = 1;
    static constexpr int kLastPosition = 1000;

    // Modeless; with no parent it belongs to no other window.
    explicit CKdSplashDialog(wxWindow* parent = nullptr);

    // Shows the window when hidden, the text (Windows-1251) in the status
    // line and the bar at the position (kept within 1 to 1000), and paints
    // them at once.
    void SetStatus(const std::string& textCp1251, int position);

    const std::string& GetStatus() const { return status_; }
    int GetProgress() const { return progress_; }

    // The window's content as it paints it.
    wxBitmap Render() const;

private:
    void Draw(wxDC& dc) const;
    void PaintNow();

    std::string status_;
    int progress_ = kFirstPosition;
    const wxBitmap picture_;
};
