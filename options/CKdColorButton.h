#pragma once
// The colour sample of the colours page: a rectangle in the body colour with
// a bevel and its caption in the text colour (drawn once more in the
// disabled-text colour while disabled, when that differs), the focus
// rectangle 4 pixels inside when it has the focus. Layouts make it with the
// subclass attribute on a panel; the page gives it its caption and colours
// (0x00BBGGRR).

#include <cstdint>

#include <wx/dc.h>
#include <wx/panel.h>

#include "ui/XrcControl.h"

class CKdColorButton : public wxPanel {
public:
    CKdColorButton();

    // Stores the colours and the bevel depth (negative: sunken); false when
    // the parent has no sample of that id.
    static bool SubclassSample(int id, wxWindow& parent, std::uint32_t body, std::uint32_t text,
                               std::uint32_t disabledText, int depth);
    // New colours, drawn at once; the depth stays.
    void SetColors(std::uint32_t body, std::uint32_t text, std::uint32_t disabledText);

    std::uint32_t GetBodyColor() const { return body_; }
    std::uint32_t GetTextColor() const { return text_; }
    int GetDepth() const { return depth_; }

    bool AcceptsFocus() const override { return false; }

private:
    void OnPaint(wxPaintEvent& event);
    void DrawItem(wxDC& dc) const;
    void FillBody(wxDC& dc, const wxRect& rect) const;
    static void DrawBevel(wxDC& dc, wxRect rect, int depth);
    void DrawCaption(wxDC& dc, const wxRect& rect, std::uint32_t colour) const;
    static void DrawLine(wxDC& dc, std::uint32_t colour, int x1, int y1, int x2, int y2);

    std::uint32_t body_ = 0xFFFFFF;
    std::uint32_t text_ = 0;
    std::uint32_t disabledText_ = 0;
    int depth_ = 0;

    wxDECLARE_DYNAMIC_CLASS(CKdColorButton);
};
