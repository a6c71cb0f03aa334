/*
 * Measures and lays out a print view without a visible surface, leaving a view that is already
 * laid out alone.
 */
#include "printing/windows/PrintPreparation.h"

#include <memory>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/utils.h>

#include "dialogs/CKdPrintProgressDialog.h"
#include "printing/CKdPrintView.h"
#include "printing/windows/WxPrintCanvas.h"

void PrintPreparation::LayOut(CKdPrintView& view, bool showProgress)
{
    if (view.IsLaidOut())
        return;
    wxBusyCursor busy;
    // A memory DC needs a bitmap selected before it can measure text; one pixel is enough, since
    // the drawing surface is thrown away.
    wxBitmap surface(1, 1);
    wxMemoryDC dc(surface);
    WxPrintCanvas canvas(dc, kMeasuringResolution / WxPrintCanvas::kUnitsPerInch);
    // The print progress window has no parent: it stands over the preview
    // being built.
    std::unique_ptr<CKdPrintProgressDialog> progress;
    if (showProgress)
        progress = std::make_unique<CKdPrintProgressDialog>(nullptr);
    // Without progress the view receives a null pointer.
    view.LayOut(canvas, 1, progress.get());
}
