#pragma once
// Window 241, the start-up splash: the program's picture, a status line and
// a progress bar from 1 to 1000. Modeless and visible from its creation, with
// a caption bar of no title and no system menu. Start-up holds the event
// loop while it loads, so each new status paints the window at once.

#include <string>

#include <wx/gauge.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "dialogs/UiRepaint.h"
#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"

class CKdSplashDialog : public CKdDialog {
public:
    static constexpr int kFirstPosition = 1;
    static constexpr int kLastPosition = 1000;

    static inline const XrcControl<wxStaticBitmap> kPicture {"ID_PICTURE_239"};
    static inline const XrcControl<wxStaticText> kStatus {"ID_32950"};
    static inline const XrcControl<wxGauge> kBar {"ID_1152"};

    // With no parent it belongs to no other window.
    explicit CKdSplashDialog(wxWindow* parent = nullptr);
    ~CKdSplashDialog() override;

    // Goes from the screen at once, though the object lives on until the
    // event loop next idles.
    bool Destroy() override;

    // Shows the text (Windows-1251, as start-up gives it) in the status line
    // and the bar at the position (kept within 1 to 1000), and paints them.
    void SetStatus(const std::string& textCp1251, int position);

    // Empty until the first status.
    const std::string& GetStatus() const { return status_; }
    int GetProgress() const { return progress_; }

    static XrcLayout LayoutLookups();

private:
    std::string status_;
    int progress_ = kFirstPosition;
    UiRepaint repaint_;
};
