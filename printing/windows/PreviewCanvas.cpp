/*
 * Paints the pages as a scrolled grid, drawing a page into a bitmap the first time it comes into
 * view. The zoom fixes the page size in pixels, and from it follow the scroll area, each page's
 * place and the bitmaps, so a zoom change has to renew them all. Painting waits until the view is
 * laid out, and Reset must follow a new layout, as the kept bitmaps do not notice it.
 */
#include "printing/windows/PreviewCanvas.h"

#include <algorithm>
#include <cmath>

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/gdicmn.h>
#include <wx/settings.h>

#include "printing/CKdPrintView.h"
#include "printing/windows/WxPrintCanvas.h"

namespace {

// Both are screen pixels and do not grow with the zoom. The shadow is narrower than the gap, so it
// does not reach the next page.
constexpr int kGap = 16;
constexpr int kShadow = 4;
// Pages kept drawn; more are drawn again when scrolled back to.
constexpr std::size_t kKeptPages = 8;

} // namespace

PreviewCanvas::PreviewCanvas(wxWindow* parent, CKdPrintView& view)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE),
      view_(view)
{
    // wxAutoBufferedPaintDC requires this style; OnPaint therefore clears the background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetScrollRate(20, 20);
    Bind(wxEVT_PAINT, &PreviewCanvas::OnPaint, this);
    // The pages are centred, so a new width moves them all. Skip lets the scrolled window handle
    // the size too.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        Refresh();
        event.Skip();
    });
    UpdateVirtualSize();
}

void PreviewCanvas::SetZoomStep(int step)
{
    // Clamped before the comparison, so stepping past either end changes nothing and keeps the
    // bitmaps.
    step = std::clamp(step, 0, kZoomStepCount - 1);
    if (step == zoom_)
        return;
    zoom_ = step;
    pages_.clear();
    UpdateVirtualSize();
    Refresh();
}

void PreviewCanvas::SetTwoPages(bool two)
{
    // The page size does not depend on the columns, so the kept bitmaps remain valid.
    twoPages_ = two;
    UpdateVirtualSize();
    Refresh();
}

void PreviewCanvas::Reset()
{
    pages_.clear();
    UpdateVirtualSize();
    Scroll(0, 0);
    Refresh();
}

// At 96 dots per inch an inch of paper takes 48 pixels at the 50 percent step and 192 at 200. 96
// also stands in when the display reports no resolution.
double PreviewCanvas::PixelsPerUnit() const
{
    const wxSize ppi = wxGetDisplayPPI();
    const int dpi = ppi.x > 0 ? ppi.x : 96;
    return dpi / WxPrintCanvas::kUnitsPerInch * kZoomSteps[zoom_] / 100.0;
}

wxSize PreviewCanvas::PageSize() const
{
    const CKdPrintLayout& layout = view_.GetLayout();
    const double scale = PixelsPerUnit();
    return {std::max(1, static_cast<int>(std::lround(layout.PageWidth * 100 * scale))),
            std::max(1, static_cast<int>(std::lround(layout.PageHeight * 100 * scale)))};
}

// At least one, so an empty run still has room for a sheet.
int PreviewCanvas::PageCount() const { return std::max(1, view_.GetPageCount()); }

void PreviewCanvas::UpdateVirtualSize()
{
    const wxSize page = PageSize();
    const int columns = twoPages_ ? 2 : 1;
    // Rounds up: five pages in two columns give (5 + 2 - 1) / 2 = 3 rows.
    const int rows = (PageCount() + columns - 1) / columns;
    SetVirtualSize(columns * (page.x + kGap) + kGap, rows * (page.y + kGap) + kGap);
}

wxBitmap PreviewCanvas::RenderPage(int page)
{
    const wxSize size = PageSize();
    wxBitmap bitmap(size);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    WxPrintCanvas canvas(dc, PixelsPerUnit());
    view_.DrawPage(canvas, page);
    // The bitmap has to be released from the DC before it is used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

void PreviewCanvas::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    DoPrepareDC(dc);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE)));
    dc.Clear();
    // The progress window of a layout repaints the screen while the run is
    // still being laid out: nothing to show yet.
    if (!view_.IsLaidOut())
        return;
    const wxSize page = PageSize();
    const int columns = twoPages_ ? 2 : 1;
    const int width = columns * (page.x + kGap) + kGap;
    // One column of 400-pixel pages is 432 wide, so a 1000-pixel window gives an offset of 284; a
    // narrower window gives 0 and scrolls.
    const int offset = std::max(0, (GetClientSize().x - width) / 2);
    int viewX = 0;
    int viewY = 0;
    GetViewStart(&viewX, &viewY);
    int unitX = 0;
    int unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    // The view start counts scroll steps, so it is multiplied into pixels to compare with the page
    // places.
    const wxRect visible(viewX * unitX, viewY * unitY, GetClientSize().x, GetClientSize().y);
    for (int number = 1; number <= PageCount(); ++number) {
        const int column = (number - 1) % columns;
        const int row = (number - 1) / columns;
        const wxRect place(offset + kGap + column * (page.x + kGap), kGap + row * (page.y + kGap), page.x, page.y);
        if (!wxRect(place).Inflate(kShadow).Intersects(visible))
            continue;
        auto found = pages_.find(number);
        if (found == pages_.end()) {
            // Emptying the map in the middle of a pass is harmless to pages already painted, as
            // their pixels are in the DC.
            if (pages_.size() >= kKeptPages)
                pages_.clear();
            found = pages_.emplace(number, RenderPage(number)).first;
        }
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxColour(96, 96, 96)));
        dc.DrawRectangle(place.x + kShadow, place.y + kShadow, place.width, place.height);
        dc.DrawBitmap(found->second, place.x, place.y);
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(place);
    }
}
