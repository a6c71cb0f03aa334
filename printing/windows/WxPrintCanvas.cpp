/*
 * Draws a print view's text and rules on a wxDC, turning page units into pixels by one scale and
 * origin. Text is measured and drawn in whichever font the context holds, so SelectFont has to
 * come before Extent and DrawText. Fonts are fitted once per description and then kept for the
 * canvas's lifetime.
 */
#include "printing/windows/WxPrintCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <wx/brush.h>
#include <wx/pen.h>

#include "ui/WxText.h"

WxPrintCanvas::WxPrintCanvas(wxDC& dc, double pixelsPerUnit, wxCoord originX, wxCoord originY)
    : dc_(dc), scale_(pixelsPerUnit), originX_(originX), originY_(originY), initialFont_(dc.GetFont())
{
    dc_.SetTextForeground(*wxBLACK);
    dc_.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

// Runs before fonts_ is destroyed, so the context no longer holds one of the canvas's fonts when
// they go.
WxPrintCanvas::~WxPrintCanvas() { dc_.SetFont(initialFont_.IsOk() ? initialFont_ : wxNullFont); }

// Fitting selects trial fonts into the context and leaves the last one there; SelectFont then sets
// the fitted one. The returned reference stays valid while the canvas lives, since map entries do
// not move.
const wxFont& WxPrintCanvas::FontFor(const PrintFontSpec& spec)
{
    const auto key = std::make_tuple(spec.face, spec.height, spec.bold, spec.italic);
    if (const auto found = fonts_.find(key); found != fonts_.end())
        return found->second;
    const int wanted = std::max(1, static_cast<int>(std::lround(spec.height * scale_)));
    wxFontInfo info(wxSize(0, wanted));
    info.Family(wxFONTFAMILY_SWISS).FaceName(ToWx(spec.face)).Bold(spec.bold).Italic(spec.italic);
    wxFont font(info);
    // A pixel size is the em here, where the template means the whole cell:
    // corrected by the measured cell height, keeping the size that comes
    // closest (small sizes jump by whole pixels).
    int size = wanted;
    // Only sizes that were measured become best; if no height can be measured, the wanted size
    // stays.
    int best = wanted;
    int bestError = -1;
    for (int pass = 0; pass < 3; ++pass) {
        dc_.SetFont(font);
        const int cell = dc_.GetCharHeight();
        if (cell <= 0)
            break;
        const int error = std::abs(cell - wanted);
        if (bestError < 0 || error < bestError) {
            best = size;
            bestError = error;
        }
        if (error == 0)
            break;
        // Scales the size by the miss: wanted 40 and a measured cell of 46 give 40 * 40 / 46,
        // rounded to 35, for the next pass.
        size = std::max(1, static_cast<int>(std::lround(static_cast<double>(size) * wanted / cell)));
        font.SetPixelSize(wxSize(0, size));
    }
    font.SetPixelSize(wxSize(0, best));
    return fonts_.emplace(key, font).first->second;
}

void WxPrintCanvas::SelectFont(const PrintFontSpec* font)
{
    if (font != nullptr)
        dc_.SetFont(FontFor(*font));
}

PrintExtent WxPrintCanvas::Extent(std::string_view text)
{
    wxCoord width = 0;
    wxCoord height = 0;
    dc_.GetTextExtent(ToWx(text), &width, &height);
    // Empty text still takes up a line's height.
    if (height == 0)
        height = dc_.GetCharHeight();
    return {static_cast<std::int32_t>(width / scale_), static_cast<std::int32_t>(height / scale_)};
}

wxCoord WxPrintCanvas::ToX(std::int32_t x) const { return originX_ + static_cast<wxCoord>(std::lround(x * scale_)); }

// Subtracted because page y grows upwards: at scale 0.2 and origin 0, y = -1000 lands 200 pixels
// down.
wxCoord WxPrintCanvas::ToY(std::int32_t y) const { return originY_ - static_cast<wxCoord>(std::lround(y * scale_)); }

void WxPrintCanvas::DrawText(std::string_view text, std::int32_t x, std::int32_t y)
{
    dc_.DrawText(ToWx(text), ToX(x), ToY(y));
}

void WxPrintCanvas::DrawRule(std::int32_t left, std::int32_t right, std::int32_t y, std::int32_t width)
{
    // A thin rule never vanishes: width 2 at scale 0.1 rounds to 0 and is drawn 1 pixel wide.
    const int pixels = std::max(1, static_cast<int>(std::lround(width * scale_)));
    dc_.SetPen(wxPen(*wxBLACK, pixels, wxPENSTYLE_SOLID));
    dc_.DrawLine(ToX(left), ToY(y), ToX(right), ToY(y));
    dc_.SetPen(wxNullPen);
}
