#pragma once
// The pages of the print preview: every page of the laid-out run on grey,
// one or two side by side, at a zoom of the paper's real size on the
// screen, scrolled through from page 1. Pages are drawn by the print view as
// for the printer, at the screen's scale, and kept while the zoom and the
// layout stay.

#include <iterator>
#include <map>

#include <wx/bitmap.h>
#include <wx/scrolwin.h>

class CKdPrintView;

class PreviewCanvas : public wxScrolledWindow {
public:
    // Zoom steps in percent of the real size; the preview opens at the
    // first.
    static constexpr int kZoomSteps[] = {50, 75, 100, 150, 200};
    static constexpr int kZoomStepCount = static_cast<int>(std::size(kZoomSteps));

    // The view outlives the canvas.
    PreviewCanvas(wxWindow* parent, CKdPrintView& view);

    int GetZoomStep() const { return zoom_; }
    void SetZoomStep(int step);
    bool IsTwoPages() const { return twoPages_; }
    void SetTwoPages(bool two);
    // The layout changed: pages drawn anew and the first page shown.
    void Reset();

    // One page at the current zoom, white paper with its texts.
    wxBitmap RenderPage(int page);
    // A page's size in pixels at the current zoom.
    wxSize PageSize() const;

private:
    void OnPaint(wxPaintEvent& event);
    void UpdateVirtualSize();
    double PixelsPerUnit() const;
    int PageCount() const;

    CKdPrintView& view_;
    int zoom_ = 0;
    bool twoPages_ = false;
    std::map<int, wxBitmap> pages_;
};
