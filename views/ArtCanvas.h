#pragma once
// A white bitmap to draw one small picture of a list on, with a bold
// sans-serif font of the given pixel height and text centred in an area.

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

class ArtCanvas {
public:
    ArtCanvas(int width, int height, int fontHeight) : bitmap_(width, height, 24), dc_(bitmap_)
    {
        dc_.SetBackground(*wxWHITE_BRUSH);
        dc_.Clear();
        dc_.SetFont(wxFont(wxFontInfo(wxSize(0, fontHeight)).Bold().Family(wxFONTFAMILY_SWISS)));
    }
    ArtCanvas(const ArtCanvas&) = delete;
    ArtCanvas& operator=(const ArtCanvas&) = delete;

    wxMemoryDC& Dc() { return dc_; }
    void Text(const wxString& text, const wxColour& colour, const wxRect& area)
    {
        dc_.SetTextForeground(colour);
        const wxSize size = dc_.GetTextExtent(text);
        dc_.DrawText(text, area.x + (area.width - size.GetWidth()) / 2, area.y + (area.height - size.GetHeight()) / 2);
    }
    // The picture; the canvas is done with.
    wxBitmap Take()
    {
        dc_.SelectObject(wxNullBitmap);
        return bitmap_;
    }

private:
    wxBitmap bitmap_;
    wxMemoryDC dc_;
};
