#include "views/GridArt.h"

#include <cstdint>

#include "core/GenreTable.h"
#include "ui/ArtCanvas.h"
#include "ui/WxText.h"

namespace {

constexpr int kSide = 16;
// One step below pure white, so an image list that masks on white keeps these pixels opaque.
const wxColour kOffWhite(0xFE, 0xFE, 0xFE);
const wxColour kOutline(0x40, 0x40, 0x40);

// A colour of a fixed set, chosen by a number.
wxColour Palette(unsigned number)
{
    static const std::uint32_t colours[] = {0xC0392B, 0x2E86C1, 0x27AE60, 0xF1C40F, 0x8E44AD, 0xE67E22,
                                            0x16A085, 0x34495E, 0xD35400, 0x7F8C8D, 0x1ABC9C, 0x2C3E50};
    // Numbers past the end wrap round the twelve colours: 14 gives entry 2, 0x27AE60, which is
    // then split into 0x27, 0xAE and 0x60.
    const std::uint32_t rgb = colours[number % (sizeof colours / sizeof colours[0])];
    return wxColour(static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                    static_cast<unsigned char>(rgb));
}

wxBitmap Badge(const wxColour& colour, const wxString& text)
{
    ArtCanvas canvas(kSide, kSide);
    canvas.Dc().SetPen(wxPen(kOutline));
    canvas.Dc().SetBrush(wxBrush(colour));
    canvas.Dc().DrawEllipse(1, 1, kSide - 2, kSide - 2);
    canvas.Text(text, kOffWhite, wxRect(0, 0, kSide, kSide));
    return canvas.Take();
}

wxBitmap Square(const wxColour& colour, const wxString& text)
{
    ArtCanvas canvas(kSide, kSide);
    // ChangeLightness below 100 darkens, so the edge is a darker shade of the fill.
    canvas.Dc().SetPen(wxPen(colour.ChangeLightness(70)));
    canvas.Dc().SetBrush(wxBrush(colour));
    canvas.Dc().DrawRoundedRectangle(1, 1, kSide - 2, kSide - 2, 3);
    canvas.Text(text, kOffWhite, wxRect(0, 0, kSide, kSide));
    return canvas.Take();
}

// A sheet with lines and a coloured corner: reviews, announcements,
// recommendations, comments.
wxBitmap Page(const wxColour& corner, const wxColour& sheet = kOffWhite)
{
    ArtCanvas canvas(kSide, kSide);
    wxMemoryDC& dc = canvas.Dc();
    dc.SetPen(wxPen(kOutline));
    dc.SetBrush(wxBrush(sheet));
    dc.DrawRectangle(3, 1, 11, 14);
    dc.SetPen(wxPen(wxColour(0x90, 0x90, 0x90)));
    for (int y = 5; y <= 11; y += 3)
        dc.DrawLine(5, y, 12, y);
    // The corner is painted last and without a pen, so it covers the sheet's outline at the top
    // right.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(corner));
    dc.DrawRectangle(9, 1, 5, 4);
    return canvas.Take();
}

// A clock face: the start-time pictures; a dot when the encyclopedia knows
// the film.
wxBitmap Clock(const wxColour& colour, bool film)
{
    ArtCanvas canvas(kSide, kSide);
    wxMemoryDC& dc = canvas.Dc();
    dc.SetPen(wxPen(colour.ChangeLightness(60), 2));
    dc.SetBrush(wxBrush(kOffWhite));
    dc.DrawEllipse(1, 1, 13, 13);
    dc.SetPen(wxPen(kOutline));
    // Both hands start at (7, 7), the middle of the 13-pixel face that begins at 1.
    dc.DrawLine(7, 7, 7, 3);
    dc.DrawLine(7, 7, 10, 8);
    if (film) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxColour(0x1F, 0x3A, 0x93)));
        dc.DrawEllipse(10, 10, 6, 6);
    }
    return canvas.Take();
}

wxBitmap Flag(unsigned code)
{
    ArtCanvas canvas(kSide, kSide);
    wxMemoryDC& dc = canvas.Dc();
    dc.SetPen(*wxTRANSPARENT_PEN);
    for (unsigned stripe = 0; stripe < 3; ++stripe) {
        // The step between stripes is 1 to 5, so the offsets stay below twelve and the three
        // colours always differ. Code 1 takes 7, 9 and 11. Codes 60 apart get the same flag.
        dc.SetBrush(wxBrush(Palette(code * 7 + stripe * (code % 5 + 1))));
        dc.DrawRectangle(1, 3 + static_cast<int>(stripe) * 3, 14, 3);
    }
    dc.SetPen(wxPen(kOutline));
    // The empty brush keeps the frame from painting over the stripes.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 2, 16, 11);
    return canvas.Take();
}

wxBitmap Star(const wxColour& colour, const wxColour& edge)
{
    ArtCanvas canvas(kSide, kSide);
    wxMemoryDC& dc = canvas.Dc();
    // Tips and notches alternate round the star; the count given to DrawPolygon must match this
    // array.
    static const wxPoint points[] = {{8, 0}, {10, 5}, {15, 6}, {11, 10}, {12, 15},
                                     {8, 12}, {4, 15}, {5, 10}, {1, 6},  {6, 5}};
    dc.SetPen(wxPen(edge));
    dc.SetBrush(wxBrush(colour));
    dc.DrawPolygon(10, points);
    return canvas.Take();
}

wxBitmap Genre(int index)
{
    // The index must be a valid genre row; the caller's range gives 0 to 21.
    const GenreRow& row = GenreTable::Row(index);
    const wxString letter = ToWx(row.plural).Left(1).Upper();
    return Square(Palette(static_cast<unsigned>(index)), letter);
}

} // namespace

wxBitmap GridArt::SmallPicture(int resource)
{
    // Single numbers are tried first, then the ranges, which do not overlap them. Whatever is left
    // gets a grey question mark, so the caller receives a picture for any number.
    switch (resource) {
    case 165: return Badge(wxColour(0xD0, 0x20, 0x20), "!");
    case 166: return Badge(wxColour(0x20, 0xA0, 0x40), "+");
    case 167: return Badge(wxColour(0x30, 0x70, 0xC0), "=");
    case 168: return Badge(wxColour(0x90, 0x90, 0x90), "-");
    case 170: return Badge(wxColour(0xE0, 0x80, 0x20), "R");
    case 206: return Badge(wxColour(0x80, 0x40, 0xB0), "A");
    case 179: return Badge(wxColour(0xC0, 0xA0, 0x20), "?");
    case 180: return Badge(wxColour(0x30, 0x90, 0xD0), ">");
    case 181: return Badge(wxColour(0xA0, 0xA0, 0xA0), "0");
    case 182: return Badge(wxColour(0xC0, 0x30, 0x30), "x");
    case 183: return Page(wxColour(0x20, 0x80, 0x30));
    case 220: return Page(wxColour(0xE0, 0x80, 0x20));
    case 10029: return Page(wxColour(0x30, 0x60, 0xC0));
    case 10078: return Page(wxColour(0xA0, 0x80, 0x00), wxColour(0xFF, 0xF0, 0x90));
    case 10055: return Clock(wxColour(0x90, 0x90, 0x90), false);
    case 10054: return Clock(wxColour(0x90, 0x90, 0x90), true);
    case 10053: return Clock(wxColour(0xE0, 0x80, 0x20), false);
    case 10052: return Clock(wxColour(0xE0, 0x80, 0x20), true);
    case 10050: return Clock(wxColour(0x20, 0xA0, 0x40), false);
    case 10051: return Clock(wxColour(0x20, 0xA0, 0x40), true);
    case 11197: return Badge(wxColour(0x60, 0x30, 0x90), wxString::FromUTF8("К"));
    case 11195: return Badge(wxColour(0xD0, 0x30, 0x30), wxString::FromUTF8("Х"));
    case 11196: return Badge(wxColour(0xD0, 0x50, 0x90), wxString::FromUTF8("З"));
    default: break;
    }
    if (resource >= 5001 && resource <= 5022)
        return Genre(resource - 5001);
    // 251 becomes code 1 and 476 becomes 226.
    if (resource >= 251 && resource <= 476)
        return Flag(static_cast<unsigned>(resource - 250));
    if (resource >= 10081 && resource <= 10624) {
        // Two per festival: nominee, then winner.
        const int offset = resource - 10081;
        // 10081 has offset 0 and gets the grey star, 10082 has offset 1 and gets the gold one. The
        // range ends at offset 543, so the last pair is complete.
        return offset % 2 == 0 ? Star(wxColour(0xC8, 0xC8, 0xD0), kOutline)
                               : Star(wxColour(0xF0, 0xC0, 0x20), wxColour(0x90, 0x60, 0x00));
    }
    return Square(wxColour(0xB0, 0xB0, 0xB0), "?");
}

wxBitmap GridArt::CategoryPlaceholder(int index)
{
    // Only the last digit is shown, but the colour helps to tell indexes apart: 2 and 12 both read
    // "2", with palette entries 5 and 3.
    return Square(Palette(static_cast<unsigned>(index) + 3), wxString::Format("%d", index % 10));
}

wxBitmap GridArt::LogoPlaceholder(int index)
{
    // Wider than the other pictures, 24 by 16.
    ArtCanvas canvas(24, 16);
    wxMemoryDC& dc = canvas.Dc();
    dc.SetPen(wxPen(kOutline));
    dc.SetBrush(wxBrush(Palette(static_cast<unsigned>(index))));
    dc.DrawRoundedRectangle(1, 2, 22, 12, 3);
    // The number shown counts from one, so index 0 reads "1"; colours repeat after twelve logos.
    canvas.Text(wxString::Format("%d", index + 1), kOffWhite, wxRect(0, 0, 24, 16));
    return canvas.Take();
}
