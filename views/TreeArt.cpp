/*
 * Paints each picture afresh on an ArtCanvas of the list's size. Picture sorts the entry into
 * roots, weekdays or catalogue modes and hands it to Page or Tag. Within a group entries come in
 * pairs, the normal form first, so half the offset picks the subject and an odd offset means
 * selected.
 */
#include "views/TreeArt.h"

#include "ui/ArtCanvas.h"
#include "views/logic/TreeImageLayout.h"

namespace {

constexpr int kWidth = TreeImageLayout::kWidth;
constexpr int kHeight = TreeImageLayout::kHeight;
// Pure white would turn transparent in the image list, so paper and letters are one step darker.
const wxColour kOffWhite(0xFE, 0xFE, 0xFE);
const wxColour kOutline(0x40, 0x40, 0x40);
const wxColour kWorkday(0x3A, 0x6E, 0xA5);
const wxColour kWeekend(0xC0, 0x39, 0x2B);
const wxColour kSelected(0xE6, 0x7E, 0x22);

// A calendar page with a coloured head and a text below it (none: a grid of days).
wxBitmap Page(const wxColour& head, const wxString& text, bool selected)
{
    ArtCanvas canvas(kWidth, kHeight);
    wxMemoryDC& dc = canvas.Dc();
    dc.SetPen(wxPen(kOutline));
    dc.SetBrush(wxBrush(selected ? wxColour(0xFF, 0xF4, 0xC8) : kOffWhite));
    dc.DrawRectangle(4, 1, 16, 15);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(selected ? kSelected : head));
    // Lies inside the outline: columns 5 to 18, rows 2 to 5.
    dc.DrawRectangle(5, 2, 14, 4);
    if (text.empty()) {
        dc.SetBrush(wxBrush(wxColour(0x80, 0x80, 0x80)));
        // Three rows of four dashes, starting at columns 7, 10, 13 and 16.
        for (int y = 8; y <= 12; y += 2)
            for (int x = 7; x <= 16; x += 3)
                dc.DrawRectangle(x, y, 2, 1);
    } else {
        canvas.Text(text, selected ? kSelected.ChangeLightness(60) : head, wxRect(4, 5, 16, 11));
    }
    return canvas.Take();
}

// A tag with a letter: the stand-ins of the encyclopedia modes' pictures.
wxBitmap Tag(const wxColour& colour, const wxString& letter, bool selected)
{
    ArtCanvas canvas(kWidth, kHeight);
    wxMemoryDC& dc = canvas.Dc();
    dc.SetPen(wxPen(kOutline));
    dc.SetBrush(wxBrush(selected ? colour.ChangeLightness(70) : colour));
    dc.DrawRoundedRectangle(4, 1, 16, 14, 3);
    canvas.Text(letter, kOffWhite, wxRect(4, 1, 16, 14));
    return canvas.Take();
}

} // namespace

wxBitmap TreeArt::Picture(int entry)
{
    if (entry == TreeImageLayout::kRoot || entry == TreeImageLayout::kRootSelected)
        return Page(kWorkday, wxString(), entry == TreeImageLayout::kRootSelected);
    if (entry >= TreeImageLayout::kFirstWeekday && entry < TreeImageLayout::kFirstLogo) {
        static const char* const kDays[] = {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};
        // Offset 11 gives day 5, Saturday, in the weekend colour, and being odd, selected. The
        // range must not exceed fourteen entries, or kDays is overrun.
        const int day = (entry - TreeImageLayout::kFirstWeekday) / 2;
        return Page(day >= 5 ? kWeekend : kWorkday, wxString::FromUTF8(kDays[day]),
                    (entry - TreeImageLayout::kFirstWeekday) % 2 == 1);
    }
    // Groups, films, persons, marked persons, festivals, nominations, years,
    // letters, countries, companies.
    static const char* const kLetters[] = {"Г", "Ф", "П", "П", "Ф", "Н", "Г", "А", "С", "К"};
    static const wxColour kColours[] = {
        {0x7F, 0x8C, 0x8D}, {0x2E, 0x86, 0xC1}, {0x27, 0xAE, 0x60}, {0x8E, 0x44, 0xAD}, {0xF1, 0xC4, 0x0F},
        {0xD3, 0x54, 0x00}, {0x16, 0xA0, 0x85}, {0x34, 0x49, 0x5E}, {0xC0, 0x39, 0x2B}, {0x2C, 0x3E, 0x50}};
    // Offset 5 gives pair 2, the green "П", selected.
    const int pair = (entry - TreeImageLayout::kFirstCatalogue) / 2;
    // The upper bound also guards the two tables: kCatalogueCount / 2 must not exceed their ten
    // entries.
    if (pair < 0 || pair >= TreeImageLayout::kCatalogueCount / 2)
        return Tag(wxColour(0xB0, 0xB0, 0xB0), "?", false);
    return Tag(kColours[pair], wxString::FromUTF8(kLetters[pair]), (entry - TreeImageLayout::kFirstCatalogue) % 2 == 1);
}
