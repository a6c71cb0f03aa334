#pragma once
// A bitmap of the program's own pictures being drawn: white (the image
// lists' transparent colour) to start with, a small bold font, text centred
// in an area.

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

class ArtCanvas {
public:
    ArtCanvas(int width, int height) : bitmap_(width, height, 24), dc_(bitmap_)
    {
        dc_.SetBackground(*wxWHITE_BRUSH);
        dc_.Clear();
        dc_.SetFont(wxFont(wxFontInfo(wxSize(0, 10)).Bold().Family(wxFONTFAMILY_SWISS)));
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
    wxBitmap Take()
    {
        dc_.SelectObject(wxNullBitmap);
        return bitmap_;
    }

private:
    wxBitmap bitmap_;
    wxMemoryDC dc_;
};
