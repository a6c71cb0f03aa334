#pragma once
// The common part of the progress windows of long operations on the
// user-interface thread: the banner, the explanatory labels of the layout,
// a state line and a progress bar over 0 to 1000 permille, with "Закрыть"
// and "Помощь" disabled. Modeless and visible from its creation; the owner
// creates it just before the operation, which reports into it, and deletes
// it right after.
//
// No event loop runs during the operation, so each new position repaints the
// window at once; the bar moves in steps of 50 permille, so that the window
// is touched at most twenty-one times per run.

#include <wx/gauge.h>

#include "core/ProgressSink.h"
#include "dialogs/UiRepaint.h"
#include "dialogs/logic/BannerText.h"
#include "dialogs/logic/ProgressStep.h"
#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"

class CKdProgressDialog : public CKdDialog, public ProgressSink {
public:
    static constexpr int kRange = 1000;
    static inline const XrcControl<wxGauge> kBar {"ID_1152"};

    ~CKdProgressDialog() override;

    void SetProgress(int permille) override;

    // The position the bar shows.
    int GetShownProgress() const;

protected:
    CKdProgressDialog(wxWindow* parent, const char* resource, const BannerText& banner);

    // The lookups every progress window makes, for its LayoutLookups().
    static XrcLayout ProgressLookups(const char* resource);

    // Paints the window now.
    void Repaint();

private:
    ProgressStep step_;
    UiRepaint repaint_;
};
