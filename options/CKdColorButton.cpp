/*
 * Paints a colour sample wholly by itself, from the stored colours, the bevel depth and the
 * window's label. SubclassSample finds the control in its parent and sets it up, and SetColors
 * stores the colours and forces a repaint. OnPaint hands a buffered context to DrawItem, which
 * works from the back forward: body, bevel, caption, focus frame.
 */
#include "options/CKdColorButton.h"

#include <wx/dcbuffer.h>

#include "options/logic/ColorBevel.h"

wxIMPLEMENT_DYNAMIC_CLASS(CKdColorButton, wxPanel);

namespace {

constexpr int kFocusInset = 4;

// The mask drops the top byte, leaving the 0xBBGGRR value that wxColour takes.
wxColour Colour(std::uint32_t colorRef) { return wxColour(static_cast<unsigned long>(colorRef & 0xFFFFFF)); }

} // namespace

CKdColorButton::CKdColorButton()
{
    // wxAutoBufferedPaintDC requires this style; it also stops the background being erased before
    // each paint, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CKdColorButton::OnPaint, this);
}

bool CKdColorButton::SubclassSample(int id, wxWindow& parent, std::uint32_t body, std::uint32_t text,
                                    std::uint32_t disabledText, int depth)
{
    // Null both when the id is missing and when the window found is of another class.
    auto* sample = dynamic_cast<CKdColorButton*>(parent.FindWindow(id));
    if (sample == nullptr)
        return false;
    // Set before the colours, because SetColors repaints at once and would otherwise show the old
    // depth.
    sample->depth_ = depth;
    sample->SetColors(body, text, disabledText);
    return true;
}

void CKdColorButton::SetColors(std::uint32_t body, std::uint32_t text, std::uint32_t disabledText)
{
    body_ = body;
    text_ = text;
    disabledText_ = disabledText;
    Refresh();
    Update();
}

void CKdColorButton::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    DrawItem(dc);
}

void CKdColorButton::DrawItem(wxDC& dc) const
{
    const wxRect rect(GetClientSize());
    FillBody(dc, rect);
    DrawBevel(dc, rect, depth_);
    DrawCaption(dc, rect, text_);
    // Once more in the same colour would only thicken the letters.
    if (!IsEnabled() && disabledText_ != text_)
        DrawCaption(dc, rect, disabledText_);
    if (HasFocus()) {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(Colour(text_), 1, wxPENSTYLE_DOT));
        dc.DrawRectangle(wxRect(rect).Deflate(kFocusInset));
    }
}

void CKdColorButton::FillBody(wxDC& dc, const wxRect& rect) const
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(Colour(body_)));
    dc.DrawRectangle(rect);
}

// The rectangle is taken by value and shrinks by one pixel on each side per ring, so the rings
// nest inwards.
void CKdColorButton::DrawBevel(wxDC& dc, wxRect rect, int depth)
{
    for (const ColorBevel::Ring& ring : ColorBevel::Rings(depth)) {
        const int left = rect.GetLeft();
        const int top = rect.GetTop();
        // The far edges of the rectangle, just outside it.
        const int right = rect.GetRight() + 1;
        const int bottom = rect.GetBottom() + 1;
        // DrawLine leaves out its end point, hence the edges just outside. In a 10 by 10 area at
        // 0, right is 10 and the top line covers x from 0 to 9.
        DrawLine(dc, ring.topLeft, left, top, right, top);
        DrawLine(dc, ring.topLeft, left, top, left, bottom);
        DrawLine(dc, ring.bottomRight, left + 1, bottom - 1, right, bottom - 1);
        DrawLine(dc, ring.bottomRight, right - 1, top + 1, right - 1, bottom);
        rect.Deflate(1);
    }
}

void CKdColorButton::DrawCaption(wxDC& dc, const wxRect& rect, std::uint32_t colour) const
{
    const wxColour previous = dc.GetTextForeground();
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetFont(GetFont());
    dc.SetTextForeground(Colour(colour));
    dc.DrawLabel(GetLabel(), rect, wxALIGN_CENTER);
    dc.SetTextForeground(previous);
}

void CKdColorButton::DrawLine(wxDC& dc, std::uint32_t colour, int x1, int y1, int x2, int y2)
{
    const wxPen previous = dc.GetPen();
    dc.SetPen(wxPen(Colour(colour), 1));
    dc.DrawLine(x1, y1, x2, y2);
    dc.SetPen(previous);
}
